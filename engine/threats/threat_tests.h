// Threat tests: does a stone complete four, which columns win at once, which must be blocked, and
// does a move spoil the mover's own threat above it. Pure functions of their arguments and of the
// line tables; the searches call them on every node, so they live here inline.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"
#include "engine/position/column_sets.h"
#include "engine/threats/line_tables.h"

namespace zentu {

namespace detail {
template <typename List>
inline bool AnyLineInside(const List& lines, uint64_t board) {
  for (uint64_t m : lines) {
    if ((m & board) == m) return true;
  }
  return false;
}
}  // namespace detail

// Would a stone of board at (column, row) complete a horizontal or diagonal four? Serves cells with
// an empty cell below them, where no vertical four can pass.
inline bool IsThreatCell(uint64_t board, int32_t column, int32_t row) {
  // Every horizontal four contains column 4, so without board's stone there nothing can be won.
  const uint64_t horizontalGate = column == 4 ? HorizontalUnion[4][row] : CellMask[4][row];
  if ((board & horizontalGate) != 0 &&
      detail::AnyLineInside(HorizontalOthers[column][row], board)) {
    return true;
  }
  return (board & DiagonalUnion[column][row]) != 0 &&
         detail::AnyLineInside(DiagonalOthers[column][row], board);
}

inline bool CompletesFour(uint64_t board, int32_t column, int32_t row) {
  if (IsThreatCell(board, column, row)) return true;
  return row >= 4 && (ThreeBelow[column][row] & board) == ThreeBelow[column][row];
}

// The columns whose playable cell completes a four for board, scanned from column 1; the scan
// stops once limit columns are found (0 or 7: all of them).
inline TColumnSet WinningColumns(uint64_t board, const THeights& heights, int32_t limit) {
  TColumnSet found = 0;
  int32_t count = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t height = heights[c - 1];
    if (height != kRowCount && CompletesFour(board, c, height + 1)) {
      found |= ColumnBit(c);
      if (++count == limit) return found;
    }
  }
  return found;
}

// The mover's immediate wins with bit 0 set as a mark, or else the opponent's immediate wins (the
// mover's forced blocks) with bit 0 clear; 0 when neither side can win at once.
inline uint8_t ImmediateThreats(uint64_t first, uint64_t second, int32_t moveCount,
                                const THeights& heights, int32_t moverLimit,
                                int32_t opponentLimit) {
  const bool secondMoves = moveCount % 2 != 0;
  const uint64_t mover = secondMoves ? second : first;
  const uint64_t opponent = secondMoves ? first : second;
  const TColumnSet wins = WinningColumns(mover, heights, moverLimit);
  if (wins != 0) return wins | 1u;
  return WinningColumns(opponent, heights, opponentLimit);
}

inline uint8_t AllImmediateThreats(uint64_t first, uint64_t second, int32_t moveCount,
                                   const THeights& heights) {
  return ImmediateThreats(first, second, moveCount, heights, kColumnCount, kColumnCount);
}

// False when a stone of own in column lets the opponent destroy own's threat just above it by
// playing on top, without opening another own threat one row higher.
inline bool KeepsOwnThreat(uint64_t own, const THeights& heights, int32_t column) {
  const int32_t height = heights[column - 1];
  if (height > 4) return true;
  if (!IsThreatCell(own, column, height + 2)) return true;
  return height <= 3 && IsThreatCell(own, column, height + 3);
}

// The columns of candidates in which the cell just above the playable cell is a threat of board.
inline TColumnSet ThreatAboveColumns(uint64_t board, const THeights& heights,
                                     TColumnSet candidates) {
  TColumnSet found = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t height = heights[c - 1];
    if (HasColumn(candidates, c) && height + 2 <= kRowCount && IsThreatCell(board, c, height + 2)) {
      found |= ColumnBit(c);
    }
  }
  return found;
}

}  // namespace zentu
