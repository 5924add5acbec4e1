// The exact search and its move level.
#include "engine/search/exact_search.h"

#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/candidate_order.h"
#include "engine/search/search_aborted.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// Requests the cache line(s) of an entry; an entry of 19 bytes crosses into a second line when it
// starts in the last 18 bytes of one.
inline void PrefetchEntry(const TTransposition* entry) {
  const auto address = reinterpret_cast<uintptr_t>(entry);
  __builtin_prefetch(entry);
  if ((address & 63) > 64 - sizeof(TTransposition)) {
    __builtin_prefetch(reinterpret_cast<const char*>(entry) + sizeof(TTransposition) - 1);
  }
}

// Writes the position after own's move (other to move) when its value is proven or was searched
// to the end of the game; result is the move's value for own.
void StoreMoveResult(uint64_t other, uint64_t ownAfter, int32_t moveCount, int8_t depth,
                     int8_t result) {
  const int32_t childDepth = depth - 1;
  if (result == 0 && moveCount + 1 + childDepth != kMaxMoveCount) return;
  StoreOutcome(other, ownAfter, moveCount + 1, static_cast<int8_t>(childDepth), -result);
}

// Fixed-guess MTD over zero windows, for the position after own's move in column (other to
// move); returns that position's value for other.
int8_t ZeroWindowSolve(const TRequestContext& context, int8_t firstGuess, uint64_t other,
                       uint64_t ownAfter, int32_t moveCount, THeights& heights, int8_t depth,
                       uint64_t& nodes, int32_t column) {
  int8_t lower = -1;
  int8_t upper = 1;
  int8_t guess = firstGuess;
  int8_t result;
  do {
    const int8_t beta = guess == lower ? static_cast<int8_t>(guess + 1) : guess;
    result = ExactNegamax(context, other, ownAfter, moveCount + 1, heights,
                          static_cast<int8_t>(depth - 1), static_cast<int8_t>(beta - 1), beta,
                          nodes, column);
    if (result < beta) {
      upper = result;
    } else {
      lower = result;
    }
    guess = result;
  } while (lower < upper);
  return result;
}

// own could win at once elsewhere but plays column. heights is ExactMoveValue's private copy.
int8_t DeclinedWinValue(const TRequestContext& context, uint64_t own, uint64_t other,
                        int32_t moveCount, int32_t column, THeights& heights, int8_t depth,
                        uint64_t& nodes) {
  const int32_t row = ++heights[column - 1];
  const uint64_t ownAfter = own | CellMask[column][row];
  int8_t result;
  if (WinningColumns(other, heights, 1) != 0) {
    result = -1;
  } else {
    // own's wins as they were, now with the raised column: two cannot both be blocked.
    const TColumnSet stillWinning = WinningColumns(own, heights, 2);
    if (CountColumns[stillWinning] == 2) {
      result = 1;
    } else {
      result = static_cast<int8_t>(-ExactMoveValue(context, other, ownAfter, moveCount + 1,
                                                   SingleColumn[stillWinning], heights,
                                                   static_cast<int8_t>(depth - 1), nodes));
    }
  }
  StoreMoveResult(other, ownAfter, moveCount, depth, result);
  return result;
}

}  // namespace

int8_t ExactMoveValue(const TRequestContext& context, uint64_t own, uint64_t other,
                      int32_t moveCount, int32_t column, const THeights& heights, int8_t depth,
                      uint64_t& nodes) {
  THeights local = heights;
  if (depth == 0) return 0;
  TColumnSet threats = WinningColumns(own, local, kColumnCount);
  const bool ownWins = threats != 0;
  if (!ownWins) threats = WinningColumns(other, local, 2);
  if (threats == 0)
    return PlayAndSolve(context, own, other, moveCount, column, local, depth, nodes);
  if (ownWins) {
    if (HasColumn(threats, column)) return 1;
    return DeclinedWinValue(context, own, other, moveCount, column, local, depth, nodes);
  }
  if (threats != ColumnBit(column)) return -1;
  return PlayAndSolve(context, own, other, moveCount, column, local, depth, nodes);
}

int8_t PlayAndSolve(const TRequestContext& context, uint64_t own, uint64_t other, int32_t moveCount,
                    int32_t column, const THeights& heights, int8_t depth, uint64_t& nodes) {
  THeights local = heights;
  const int32_t row = ++local[column - 1];
  const uint64_t ownAfter = own | CellMask[column][row];
  nodes = 0;
  int8_t result;
  if (CompletesFour(own, column, row)) {
    result = 1;
  } else {
    const TColumnSet threats = WinningColumns(other, local, 2);
    if (threats != 0 && threats != ColumnBit(column)) {
      result = -1;
    } else if (depth + moveCount == kMaxMoveCount || moveCount < 6) {
      // Near the start and at the end of the game the full window pays better than guessing.
      result =
          static_cast<int8_t>(-ExactNegamax(context, other, ownAfter, moveCount + 1, local,
                                            static_cast<int8_t>(depth - 1), -1, 1, nodes, column));
    } else {
      const int8_t firstGuess = (moveCount + depth) % 2 == 0 ? 1 : -1;
      result = static_cast<int8_t>(-ZeroWindowSolve(context, firstGuess, other, ownAfter, moveCount,
                                                    local, depth, nodes, column));
    }
  }
  StoreMoveResult(other, ownAfter, moveCount, depth, result);
  return result;
}

int8_t ExactNegamax(const TRequestContext& context, uint64_t own, uint64_t other, int32_t moveCount,
                    THeights& heights, int8_t depth, int8_t alpha, int8_t beta, uint64_t& nodes,
                    int32_t lastColumn) {
  // Threats of the opponent can only be new on lines through its last stone, or directly above
  // it; every older one was blocked on the way here.
  const int32_t lastRow = heights[lastColumn - 1];
  const TCellTable<TCommonMasks>& throughLast = CommonThreats[lastColumn][lastRow];
  int32_t forced = 0;
  if (lastRow == kRowCount) {
    if (moveCount == kMaxMoveCount) return 0;
    for (int32_t x = 1; x <= kColumnCount; ++x) {
      const int32_t next = heights[x - 1] + 1;
      if (next <= kRowCount && detail::AnyLineInside(throughLast[x][next], other)) {
        if (forced != 0) return -1;
        forced = x;
      }
    }
  } else {
    if (IsThreatCell(own, lastColumn, lastRow + 1)) return 1;
    TColumnSet threats = 0;
    int32_t count = 0;
    for (int32_t x = 1; x <= kColumnCount; ++x) {
      const int32_t next = heights[x - 1] + 1;
      if (next <= kRowCount && detail::AnyLineInside(throughLast[x][next], other)) {
        threats |= ColumnBit(x);
        if (++count == 2) break;
      }
    }
    if (!HasColumn(threats, lastColumn) && IsThreatCell(other, lastColumn, lastRow + 1)) {
      threats |= ColumnBit(lastColumn);
      ++count;
    }
    if (count >= 2) return -1;
    if (count == 1) forced = SingleColumn[threats];
  }

  if (depth == 0) {
    ++nodes;
    return 0;
  }
  if (context.Aborted()) throw SearchAborted();

  const int8_t childDepth = static_cast<int8_t>(depth - 1);
  if (forced != 0) {
    // A forced block needs no branching and no table traffic.
    const int32_t row = ++heights[forced - 1];
    const int8_t value = static_cast<int8_t>(-ExactNegamax(
        context, other, own | CellMask[forced][row], moveCount + 1, heights, childDepth,
        static_cast<int8_t>(-beta), static_cast<int8_t>(-alpha), nodes, forced));
    --heights[forced - 1];
    return value;
  }

  const int8_t alphaOnEntry = alpha;
  TTransposition& slot = TranspositionTables[moveCount][TranspositionIndex(own, other)];
  int8_t storedDepth = -1;
  if (slot.key1 == own && slot.key2 == other) {
    storedDepth = slot.depth;
    const int8_t value = slot.value;
    switch (slot.kind) {
      case kExactValue:
        if (value != 0 || storedDepth >= depth) return value;
        break;
      case kLowerBound:
        if (value == 1) return value;
        if (storedDepth >= depth) {
          if (value > alpha) alpha = value;
          if (alpha >= beta) return value;
        }
        break;
      case kUpperBound:
        if (value != 0) return value;
        if (storedDepth >= depth) {
          if (alpha >= 0) return value;
          if (beta > 0) beta = 0;
        }
        break;
    }
  }

  // Start the table reads of every child now; each overlaps the searches of its elder siblings.
  const uint32_t childHash = TranspositionHash(other, own);
  const TTransposition* const childTable = TranspositionTables[moveCount + 1];
  for (int32_t x = 1; x <= kColumnCount; ++x) {
    const int32_t next = heights[x - 1] + 1;
    if (next <= kRowCount) {
      PrefetchEntry(&childTable[(childHash ^ CellHash[x][next]) & TranspositionMask]);
    }
  }

  int8_t best = -2;
  for (const TCandidateMove x : SearchMoveOrder) {
    if (heights[x - 1] >= kRowCount) continue;
    const int32_t row = ++heights[x - 1];
    const int8_t value = static_cast<int8_t>(
        -ExactNegamax(context, other, own | CellMask[x][row], moveCount + 1, heights, childDepth,
                      static_cast<int8_t>(-beta), static_cast<int8_t>(-alpha), nodes, x));
    --heights[x - 1];
    if (value > best) {
      best = value;
      if (best >= beta) break;
      if (value > alpha) alpha = value;
    }
  }

  if (storedDepth <= depth) {
    const uint8_t kind =
        best <= alphaOnEntry ? kUpperBound : (best < beta ? kExactValue : kLowerBound);
    slot = TTransposition{own, other, depth, kind, best};
  }
  return best;
}

}  // namespace zentu
