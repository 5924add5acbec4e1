// The heuristic search and its move level.
#include "engine/search/heuristic_search.h"

#include <cassert>

#include "engine/position/column_sets.h"
#include "engine/search/candidate_order.h"
#include "engine/search/search_aborted.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/static_evaluation.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// Writes the position after own's move (other to move) when the move's value for own is +-1.0 or
// was searched to the end of the game.
void StoreMoveResult(uint64_t other, uint64_t ownAfter, int32_t moveCount, int32_t depth,
                     double value) {
  // Only exactly +-1.0 truncates to a non-zero integer.
  const int32_t forOther = static_cast<int32_t>(-value);
  const int32_t childDepth = depth - 1;
  if (forOther == 0 && moveCount + 1 + childDepth != kMaxMoveCount) return;
  StoreOutcome(other, ownAfter, moveCount + 1, static_cast<int8_t>(childDepth), forOther);
}

}  // namespace

double HeuristicMoveValue(const TRequestContext& context, uint64_t own, uint64_t other,
                          int32_t moveCount, int32_t column, const THeights& heights, int32_t depth,
                          uint64_t& nodes) {
  THeights local = heights;
  bool declined = false;
  const TColumnSet ownWins = WinningColumns(own, local, kColumnCount);
  if (ownWins != 0) {
    if (HasColumn(ownWins, column)) return 1.0;
    declined = true;
  } else {
    const TColumnSet otherWins = WinningColumns(other, local, kColumnCount);
    if (otherWins != 0 && otherWins != ColumnBit(column)) return -1.0;
  }

  const int32_t row = ++local[column - 1];
  const uint64_t ownAfter = own | CellMask[column][row];
  double value;
  if (declined) {
    if (WinningColumns(other, local, 1) != 0) {
      value = -1.0;
    } else {
      // own's wins as they were, now with the raised column: two cannot both be blocked.
      const TColumnSet stillWinning = WinningColumns(own, local, 2);
      if (CountColumns[stillWinning] == 1) {
        value = -HeuristicMoveValue(context, other, ownAfter, moveCount + 1,
                                    SingleColumn[stillWinning], local, depth - 1, nodes);
      } else {
        value = 1.0;
      }
    }
  } else {
    value = -HeuristicNegamax(context, other, ownAfter, moveCount + 1, local, depth - 1, -1.0, 1.0,
                              nodes, column);
  }
  StoreMoveResult(other, ownAfter, moveCount, depth, value);
  return value;
}

double HeuristicNegamax(const TRequestContext& context, uint64_t own, uint64_t other,
                        int32_t moveCount, THeights& heights, int32_t depth, double alpha,
                        double beta, uint64_t& nodes, int32_t lastColumn) {
  // The same incremental threat analysis as the exact search: the opponent's threats can only be
  // new on lines through its last stone, or directly above it.
  const int32_t lastRow = heights[lastColumn - 1];
  const TCellTable<TCommonMasks>& throughLast = CommonThreats[lastColumn][lastRow];
  int32_t forced = 0;
  int32_t threatCount = 0;
  if (lastRow == kRowCount) {
    if (moveCount == kMaxMoveCount) return 0.0;
    for (int32_t x = 1; x <= kColumnCount && threatCount < 2; ++x) {
      const int32_t next = heights[x - 1] + 1;
      if (next <= kRowCount && detail::AnyLineInside(throughLast[x][next], other)) {
        forced = x;
        ++threatCount;
      }
    }
  } else {
    if (IsThreatCell(own, lastColumn, lastRow + 1)) return 1.0;
    TColumnSet threats = 0;
    for (int32_t x = 1; x <= kColumnCount && threatCount < 2; ++x) {
      const int32_t next = heights[x - 1] + 1;
      if (next <= kRowCount && detail::AnyLineInside(throughLast[x][next], other)) {
        threats |= ColumnBit(x);
        ++threatCount;
      }
    }
    if (!HasColumn(threats, lastColumn) && IsThreatCell(other, lastColumn, lastRow + 1)) {
      threats |= ColumnBit(lastColumn);
      ++threatCount;
    }
    forced = SingleColumn[threats];
  }
  if (threatCount >= 2) {
    // The full scan finds at least what the incremental analysis found.
    assert(CountColumns[WinningColumns(other, heights, 2)] >= 2);
    return -1.0;
  }

  // A depth below 0 cannot come from a caller that passes at least 1; it stops here all the same.
  if (depth <= 0) {
    ++nodes;
    return MoverEvaluation(own, other, moveCount, heights);
  }
  if (context.Aborted()) throw SearchAborted();

  const int32_t childDepth = depth - 1;
  if (forced != 0) {
    const int32_t row = ++heights[forced - 1];
    const double value =
        -HeuristicNegamax(context, other, own | CellMask[forced][row], moveCount + 1, heights,
                          childDepth, -beta, -alpha, nodes, forced);
    --heights[forced - 1];
    return value;
  }

  double best = -2.0;
  for (const TCandidateMove x : SearchMoveOrder) {
    if (heights[x - 1] >= kRowCount) continue;
    const int32_t row = ++heights[x - 1];
    const double value = -HeuristicNegamax(context, other, own | CellMask[x][row], moveCount + 1,
                                           heights, childDepth, -beta, -alpha, nodes, x);
    --heights[x - 1];
    if (value > best) {
      if (value >= beta) return value;
      best = value;
      if (value > alpha) alpha = value;
    }
  }
  return best;
}

}  // namespace zentu
