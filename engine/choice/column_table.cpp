// Building the reply table.
#include "engine/choice/column_table.h"

#include <climits>

#include "engine/choice/move_classification.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/root_classification.h"

namespace zentu {

namespace {

// With a context, searches what cheap knowledge leaves open; without, classifies only.
void FillColumnTable(const TRequestContext* context, TColumnTable& table, uint64_t first,
                     uint64_t second, TColumnSet columns) {
  const bool search = context != nullptr;
  table = {};
  THeights heights = HeightsOfBoards(first | second);
  TColumnSet playable = PlayableColumns(heights);
  const int32_t stones = StoneCount(heights);
  // The position after a reply needs 41 - stones further moves to reach the end of the game.
  const int32_t passes = search ? kMaxMoveCount - 1 - stones : 1;
  // Full columns have no position after them.
  columns &= playable;
  // With 30 stones a search makes 11 passes, at depths 1 to 11. A column whose record has no open
  // entry left drops out, so later passes search the unsettled positions only.
  for (int32_t pass = 1; pass <= passes; ++pass) {
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (!HasColumn(columns, c)) continue;
      uint64_t f = first, s = second;
      // The shared heights and playable set are changed in place to describe the position after
      // the reply, and both are put back at the end of the turn; otherwise the next column would
      // be classified with this stone still on the board.
      ++heights[c - 1];
      PlayMove(f, s, heights, stones, c);
      if (heights[c - 1] == kRowCount) playable &= static_cast<TColumnSet>(~ColumnBit(c));

      const TMoveClasses classes = ClassifyMoves(f, s, heights, stones + 1, playable);
      TColumnRecord& record = table[c - 1];
      // Each pass starts the record again from cheap knowledge, so what the deeper search proves
      // is added to a fresh classification and not to the previous pass's record.
      record = {classes.lose, classes.win, classes.draw, classes.open};
      if (search && record.open != 0) {
        ClassifyColumns(*context, f, s, stones + 1, heights, pass, INT32_MAX, INT32_MAX, record.win,
                        record.lose, record.draw);
        record.open &= static_cast<TColumnSet>(~(record.lose | record.win | record.draw));
      }

      playable |= ColumnBit(c);
      --heights[c - 1];
      if (record.open == 0) columns &= static_cast<TColumnSet>(~ColumnBit(c));
    }
  }
}

}  // namespace

void BuildColumnTable(TColumnTable& table, uint64_t first, uint64_t second, TColumnSet columns) {
  FillColumnTable(nullptr, table, first, second, columns);
}

void SearchColumnTable(const TRequestContext& context, TColumnTable& table, uint64_t first,
                       uint64_t second, TColumnSet columns) {
  FillColumnTable(&context, table, first, second, columns);
}

bool AllOpenEmpty(const TColumnTable& table) {
  // Records of full or unrequested columns are still zero and count as settled, so a table with
  // nothing examined gives true.
  for (const TColumnRecord& record : table) {
    if (record.open != 0) return false;
  }
  return true;
}

}  // namespace zentu
