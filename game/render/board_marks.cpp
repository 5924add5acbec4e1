// Drawing of the marks over the board.
#include "render/board_marks.h"

#include <algorithm>
#include <cmath>

#include "help/overlay_panel.h"
#include "model/game.h"
#include "render/layout.h"
#include "render/theme.h"

namespace tavik {

// Draws the marks with plain renderer calls: frames as four filled bars, rings as horizontal
// lines, one pixel row at a time. The hint's frame and the winning rings take their state from the
// game and their colour from its theme, and sizes follow the layout. These shapes leave the
// renderer's draw colour changed, so later drawing must set its own.
void DrawFrameRect(SDL_Renderer* renderer, const SDL_Rect& rect, int thickness, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
  SDL_Rect sides[4] = {
      {rect.x, rect.y, rect.w, thickness},
      {rect.x, rect.y + rect.h - thickness, rect.w, thickness},
      {rect.x, rect.y, thickness, rect.h},
      {rect.x + rect.w - thickness, rect.y, thickness, rect.h},
  };
  SDL_RenderFillRects(renderer, sides, 4);
}

void DrawHintMark(SDL_Renderer* renderer, const Game& game) {
  int column = game.HintColumn();
  if (column < 0) return;
  const SDL_Rect& top = layout.cellRects[column][0];
  // Width and x come from the column's top cell, height and y from the whole board, so the frame
  // encloses the full column.
  SDL_Rect rect = {top.x, layout.boardRect.y, top.w, layout.boardRect.h};
  DrawFrameRect(renderer, rect, std::max(3, layout.cellSize / 16), LookOf(game.theme).outline);
}

void FillRing(SDL_Renderer* renderer, int cx, int cy, double outer, double inner,
              SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
  int reach = static_cast<int>(outer);
  // Each row dy spans half the chord of either circle. With outer 5 and inner 3, row 0 is drawn
  // from 3 to 5 on both sides, while row 3 misses the hole and is one line from -4 to 4. As reach
  // is rounded down, the root of outer never gets a negative number.
  for (int dy = -reach; dy <= reach; ++dy) {
    int out = static_cast<int>(std::sqrt(outer * outer - dy * dy));
    int in =
        std::abs(dy) < inner ? static_cast<int>(std::ceil(std::sqrt(inner * inner - dy * dy))) : -1;
    if (in < 0) {
      SDL_RenderDrawLine(renderer, cx - out, cy + dy, cx + out, cy + dy);
    } else if (in <= out) {
      SDL_RenderDrawLine(renderer, cx - out, cy + dy, cx - in, cy + dy);
      SDL_RenderDrawLine(renderer, cx + in, cy + dy, cx + out, cy + dy);
    }
  }
}

void DrawWinningOutline(SDL_Renderer* renderer, const Game& game) {
  const GameRecord& r = game.gameRecord;
  // Without the test of won, a game that ended in a draw would go on to the cells.
  if (!r.gameOver || !r.won || r.clearing) return;
  double thickness = std::max(2, layout.cellSize / 25);
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      if (!r.winningCells[CellIndex(column, row)]) continue;
      const SDL_Rect& cell = CellRect(column, row);
      // The inner radius is the disc's own, so the ring lies around the disc and leaves its face
      // visible.
      FillRing(renderer, cell.x + layout.spriteCentreX, cell.y + layout.spriteCentreY,
               layout.discRadius + thickness, layout.discRadius, LookOf(game.theme).outline);
    }
  }
}

void DrawHintMarkText(SDL_Renderer* renderer, const SDL_Rect& bar, const char* mark,
                      SDL_Color barColour) {
  // The mark is read at once, so it must not be null; an empty one, or a bar under 6 pixels high,
  // draws nothing.
  if (!mark[0] || bar.h < 6) return;
  TTF_Font* font = OverlayFont(bar.h);
  if (!font) return;
  // The weights add up to 1000, so the threshold is a brightness of 128 out of 255. Pure yellow
  // gives 225930 and gets black ink; pure red gives 76245 and gets white.
  int light = barColour.r * 299 + barColour.g * 587 + barColour.b * 114;
  SDL_Color ink = light > 128000 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
  int width = 0;
  TTF_SizeUTF8(font, mark, &width, nullptr);
  // At the bar's left end: its middle stays the value's colour.
  SDL_Rect row = {bar.x + bar.h / 2, bar.y, std::min(width + 1, bar.w / 3), bar.h};
  DrawTextLine(renderer, font, mark, row, false, ink);
}

}  // namespace tavik
