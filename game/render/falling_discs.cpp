// Heights become pixels with the layout's cell size; a window size change during a fall takes
// effect at once.
#include "render/falling_discs.h"

#include "model/game.h"
#include "render/sprite_sheet.h"

namespace tavik {

// Converts between heights in cell sizes, counted up from the window's bottom, and pixels counted
// down from its top. In a window 600 high with cells of 80, height 2.5 is y 400, and
// HeightOfWindowY turns 400 back into 2.5.
int32_t FallingDiscY(const PendingDrop& drop, uint32_t now) {
  return layout.windowHeight - static_cast<int32_t>(FallingDiscHeight(drop, now) * layout.cellSize);
}

double HeightOfWindowY(int32_t y) {
  return static_cast<double>(layout.windowHeight - y) / layout.cellSize;
}

DropGeometry DropGeometryOf(const BoardLayout& from) {
  DropGeometry geometry;
  double cell = from.cellSize;
  geometry.topStart = (from.windowHeight - 1) / cell;
  for (int row = 0; row < kRows; ++row) {
    // Rows here count from the bottom but cellRects from the top, so row 0 reads the last
    // rectangle.
    geometry.cellTop[row] = (from.windowHeight - from.cellRects[0][kRows - 1 - row].y) / cell;
  }
  geometry.discDiameter = 2 * from.discRadiusPixels / cell;
  return geometry;
}

void DrawFallingDiscs(SDL_Renderer* renderer, const Game& game) {
  if (!spriteSheet) return;
  for (const PendingDrop& drop : game.pendingDrops) {
    // The column is checked before it indexes cellRects.
    if (drop.landed || drop.column >= kColumns) continue;
    const SDL_Rect& cell = layout.cellRects[drop.column][0];
    SDL_Rect at{cell.x, FallingDiscY(drop, game.Now()), cell.w, cell.h};
    SDL_RenderCopy(renderer, spriteSheet, &layout.spriteRects[drop.player == 1 ? 2 : 1], &at);
  }
}

}  // namespace tavik
