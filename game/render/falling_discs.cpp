// The fall is recomputed from the tick count on every frame; nothing is kept per disc but its
// start, so a window size change during a fall takes effect at once.
#include "render/falling_discs.h"

#include <algorithm>

#include "model/game_record.h"
#include "model/ticks.h"
#include "render/layout.h"
#include "render/sprite_sheet.h"

namespace tavik {
namespace {

// The y of layout row k counted from the top; k = 6 (a column filled by falling discs) gives
// the top row again.
int32_t RowY(int k) {
  return layout.cellRects[0][k >= 0 && k < 6 ? k : 0].y;
}

// Where a disc stops: the lowest empty cell of its column, or below the window while the board
// is being cleared. A column that filled up meanwhile has no empty cell; the disc then stops at
// the top cell and the record refuses it.
int32_t TargetY(const PendingDrop& drop) {
  if (gameRecord.clearing) return layout.windowHeight;
  uint32_t height = std::min<uint32_t>(gameRecord.columnHeights[drop.column], kRows - 1);
  return layout.cellRects[drop.column][kRows - 1 - height].y;
}

}  // namespace

int32_t FallingDiscY(const PendingDrop& drop, uint32_t now) {
  double t = static_cast<uint32_t>(now - drop.startTicks) / 1000.0;
  double height = drop.startHeight - ((t * t) * kHalfGravity) / kCellMetres;
  // A disc left in the queue for hours must not overflow the pixel arithmetic.
  double pixels = std::max(height * layout.cellSize, -1e9);
  return layout.windowHeight - static_cast<int32_t>(pixels);
}

void DrawFallingDiscs(SDL_Renderer* renderer) {
  uint32_t now = CurrentTicks();
  // Indexed: a landing may mark the later entries landed, but never adds or removes one.
  for (size_t i = 0; i < pendingDrops.size(); ++i) {
    PendingDrop& drop = pendingDrops[i];
    if (drop.landed || drop.column >= kColumns) {
      drop.landed = true;
      continue;
    }
    int32_t y = FallingDiscY(drop, now);
    if (y > TargetY(drop)) {
      drop.landed = true;
      if (!gameRecord.clearing && !gameRecord.gameOver) DiscLanded(drop);
      continue;
    }
    if (!spriteSheet) continue;
    const SDL_Rect& cell = layout.cellRects[drop.column][0];
    SDL_Rect at{cell.x, y, cell.w, cell.h};
    SDL_RenderCopy(renderer, spriteSheet, &layout.spriteRects[drop.player == 1 ? 2 : 1], &at);
  }
}

void RemoveLandedDrops() {
  std::erase_if(pendingDrops, [](const PendingDrop& drop) { return drop.landed; });
}

bool DropBlocked(int column, int32_t startY, const int pending[7]) {
  uint32_t now = CurrentTicks();
  for (const PendingDrop& drop : pendingDrops) {
    if (drop.column >= kColumns) continue;
    int32_t margin =
        RowY(pending[drop.column]) - RowY(pending[column]) - 2 * layout.discRadiusPixels;
    if (startY - margin > FallingDiscY(drop, now)) return true;
  }
  return false;
}

}  // namespace tavik
