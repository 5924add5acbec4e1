// Starting games and clearing finished boards.
#include "model/game_flow.h"

#include <algorithm>
#include <iterator>

#include "model/game_record.h"
#include "model/redraw.h"
#include "model/ticks.h"
#include "render/layout.h"

namespace tavik {

std::vector<PendingDrop> pendingDrops;
uint32_t humanSide = 0;

void NewGame() {
  SetGameAside();
  redrawNeeded = true;
}

void ClearBoard() {
  GameRecord& r = gameRecord;
  if (r.clearing) return;
  if (r.moveCount == 0) return;
  r.clearing = true;
  uint32_t now = CurrentTicks();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint32_t player = r.cells[CellIndex(column, row)];
      if (player == 0) continue;
      double startHeight =
          static_cast<double>(layout.windowHeight - CellRect(column, row).y) / layout.cellSize;
      pendingDrops.push_back(
          {now, static_cast<uint32_t>(column), startHeight, player, false, false});
    }
  }
  std::fill(r.columnHeights.begin(), r.columnHeights.end(), 0);
  std::fill(std::begin(r.cells), std::end(r.cells), 0);
  redrawNeeded = true;
}

}  // namespace tavik
