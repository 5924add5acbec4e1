// Drawing of the preview disc from the sprite sheet.
#include "render/cursor_preview.h"

#include <algorithm>

#include "model/game.h"
#include "render/layout.h"
#include "render/sprite_sheet.h"
#include "render/top_band.h"

namespace tavik {
namespace {

// Asks the game whether a person is to move and over which column, gets the place from
// PreviewRect, and copies the mover's sprite there. A full column changes the sheet's alpha for
// that one copy and adds the cross.
constexpr Uint8 kFullColumnAlpha = 80;

void DrawCross(SDL_Renderer* renderer, const SDL_Rect& box) {
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  int thickness = std::max(2, box.w / 10);
  // The lines are shifted sideways to make the strokes thick: a box 50 wide gives thickness 5 and
  // shifts from -2 to 2.
  for (int t = -thickness / 2; t <= thickness / 2; ++t) {
    SDL_RenderDrawLine(renderer, box.x + t, box.y, box.x + box.w - 1 + t, box.y + box.h - 1);
    SDL_RenderDrawLine(renderer, box.x + box.w - 1 + t, box.y, box.x + t, box.y + box.h - 1);
  }
}

}  // namespace

void DrawCursorPreview(SDL_Renderer* renderer, const Game& game) {
  if (!spriteSheet || !game.PersonToMove()) return;
  int column = game.CursorColumn();
  SDL_Rect at = PreviewRect(column);
  if (at.w <= 0) return;
  const GameRecord& r = game.gameRecord;
  bool full = r.columnHeights[column] >= kRows;
  const SDL_Rect& sprite = layout.spriteRects[r.currentPlayer == 1 ? 2 : 1];
  if (full) SDL_SetTextureAlphaMod(spriteSheet, kFullColumnAlpha);
  SDL_RenderCopy(renderer, spriteSheet, &sprite, &at);
  if (full) {
    // The alpha belongs to the shared texture; left at 80, later copies from the sheet would be
    // faint too.
    SDL_SetTextureAlphaMod(spriteSheet, 255);
    DrawCross(renderer, at);
  }
}

}  // namespace tavik
