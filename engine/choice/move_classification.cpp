// Move classification from the table, the result book and the immediate threats.
#include "engine/choice/move_classification.h"

#include <optional>

#include "engine/books/book_lookup.h"
#include "engine/books/score_book.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/transposition_table.h"
#include "engine/search/value_conventions.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// The position after the mover's stone in column: boards (first, second) and heights.
struct TChild {
  uint64_t first;
  uint64_t second;
  THeights heights;
};

TChild PlayForMover(uint64_t first, uint64_t second, const THeights& heights, int32_t moveCount,
                    int32_t column) {
  TChild child{first, second, heights};
  ++child.heights[column - 1];
  PlayMove(child.first, child.second, child.heights, moveCount, column);
  return child;
}

// The mover's columns of a book record that is known from the opponent's side: after each
// column the opponent moves, so its winning columns make the column lose, and so on.
enum class TLookAhead { kLose, kDraw, kWin, kNothing, kOpen };

TLookAhead LookAheadInBook(const TChild& child, int32_t childMoveCount) {
  TColumnSet win = 0, lose = 0, draw = 0;
  if (LookupResult(child.first, child.second, childMoveCount, win, lose, draw)) {
    if (win != 0) return TLookAhead::kLose;
    if (draw != 0) return TLookAhead::kDraw;
    if (lose != 0) return TLookAhead::kWin;
    return TLookAhead::kNothing;
  }
  // Deeper than the result book, the score book: the child's score is the opponent's.
  if (const std::optional<int32_t> score = LookupScore(child.first, child.second, childMoveCount)) {
    if (*score > 0) return TLookAhead::kLose;
    return *score == 0 ? TLookAhead::kDraw : TLookAhead::kWin;
  }
  if (LostByBookReply(child.first, child.second, child.heights, childMoveCount)) {
    return TLookAhead::kWin;
  }
  return TLookAhead::kOpen;
}

}  // namespace

bool LostByBookReply(uint64_t first, uint64_t second, const THeights& heights, int32_t moveCount) {
  // The player who made the last move: the first player when the count is odd.
  uint64_t& last = moveCount % 2 != 0 ? first : second;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t h = heights[c - 1];
    if (h == 0 || (last & CellMask[c][h]) == 0) continue;
    last &= NotCellMask[c][h];
    TColumnSet win = 0, lose = 0, draw = 0;
    const bool found = LookupResult(first, second, moveCount - 1, win, lose, draw);
    last |= CellMask[c][h];
    if (found && HasColumn(win, c)) return true;
  }
  return false;
}

TMoveClasses ClassifyMoves(uint64_t first, uint64_t second, const THeights& heights,
                           int32_t moveCount, TColumnSet playable) {
  TMoveClasses m;
  const bool secondMoves = moveCount % 2 != 0;
  const uint64_t mover = secondMoves ? second : first;
  const uint64_t opponent = secondMoves ? first : second;
  const auto classified = [&m] { return static_cast<TColumnSet>(m.win | m.lose | m.draw); };

  [&] {
    int8_t depth = 0, value = 0;
    uint8_t kind = 0;
    if (ProbeTransposition(TranspositionIndex(mover, opponent), mover, opponent, moveCount, depth,
                           kind, value) &&
        ProvenOutcome(kind, value, depth, moveCount) == kLoss) {
      m.lose = playable;
      return;
    }
    if (LookupResult(first, second, moveCount, m.win, m.lose, m.draw)) return;
    if (LostByBookReply(first, second, heights, moveCount)) {
      m.lose = playable;
      return;
    }

    const uint8_t threats = AllImmediateThreats(first, second, moveCount, heights);
    if ((threats & 1u) != 0) {
      m.win |= threats & playable;
      const uint8_t replies = AllImmediateThreats(first, second, moveCount + 1, heights);
      const TColumnSet blocks = (replies & 1u) != 0 ? replies & playable : 0;
      if (blocks != 0) {
        m.lose |= playable & ~(m.win | blocks);
        // With two wins left after blocking the opponent's only one, the block wins too, unless
        // it lets the opponent win on top of it.
        if (CountColumns[m.win] > 1 && CountColumns[blocks] == 1 &&
            ThreatAboveColumns(opponent, heights, blocks) == 0) {
          m.win |= blocks;
        }
      }
    } else if (threats != 0) {
      if (CountColumns[threats] > 1) {
        m.lose = playable;
      } else {
        m.lose |= playable & ~threats;
      }
    }

    // One move ahead in the result book.
    bool anyOpen = false;
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (!HasColumn(playable & ~classified(), c)) continue;
      const TChild child = PlayForMover(first, second, heights, moveCount, c);
      switch (LookAheadInBook(child, moveCount + 1)) {
        case TLookAhead::kLose:
          m.lose |= ColumnBit(c);
          break;
        case TLookAhead::kDraw:
          m.draw |= ColumnBit(c);
          break;
        case TLookAhead::kWin:
          m.win |= ColumnBit(c);
          break;
        case TLookAhead::kNothing:
          break;
        case TLookAhead::kOpen:
          anyOpen = true;
          break;
      }
    }
    if (!anyOpen) return;

    m.lose |= ThreatAboveColumns(opponent, heights, playable & ~classified());

    // One move ahead in the transposition table.
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (!HasColumn(playable & ~(m.lose | m.draw), c)) continue;
      const uint64_t moverAfter = mover | CellMask[c][heights[c - 1] + 1];
      int8_t depth = 0, value = 0;
      uint8_t kind = 0;
      if (!ProbeTransposition(TranspositionIndex(opponent, moverAfter), opponent, moverAfter,
                              moveCount + 1, depth, kind, value)) {
        continue;
      }
      // The position after c is the opponent's: its loss is the mover's win.
      switch (ProvenOutcome(kind, value, depth, moveCount + 1)) {
        case kDraw:
          m.draw |= ColumnBit(c);
          break;
        case kLoss:
          m.win |= ColumnBit(c);
          break;
        case kWin:
          m.lose |= ColumnBit(c);
          break;
      }
    }
  }();

  m.win &= playable;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!HasColumn(m.win, c)) continue;
    const uint64_t moverAfter = mover | CellMask[c][heights[c - 1] + 1];
    StoreOutcome(opponent, moverAfter, moveCount + 1, -1, kLoss);
  }
  m.open = playable & ~classified();
  return m;
}

}  // namespace zentu
