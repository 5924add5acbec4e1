// Geometry of the band above the board.
#include "render/top_band.h"

#include <algorithm>

#include "render/layout.h"

namespace tavik {

int BandLineHeight() {
  // The division truncates, so cell sizes up to 69 keep the minimum of 20.
  return std::max(20, layout.cellSize * 3 / 10);
}

int BandMargin() {
  return BandLineHeight() / 3;
}

SDL_Rect BandLineRect() {
  int margin = BandMargin();
  return {margin, margin, std::max(0, layout.windowWidth - 2 * margin), BandLineHeight()};
}

SDL_Rect PreviewRect(int column) {
  column = std::clamp(column, 0, 6);
  SDL_Rect line = BandLineRect();
  int top = line.y + line.h + BandMargin() / 2;
  // With a cell size of 100, top is 10 + 30 + 5 = 45; a board at y 120 then gives a side of 73,
  // and one at 47 or less gives 0.
  int side = std::max(0, std::min(layout.cellSize + 1, layout.boardRect.y - 2 - top));
  const SDL_Rect& cell = layout.cellRects[column][0];
  return {cell.x + (cell.w - side) / 2, top + (layout.boardRect.y - 2 - top - side) / 2, side,
          side};
}

}  // namespace tavik
