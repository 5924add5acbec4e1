// The thinking mark: the sprite sheet's disc of the thinking colour, its size swinging between
// 60 % and 100 % once a second.
#include "render/thinking_mark.h"

#include <algorithm>
#include <cmath>

#include "model/game.h"
#include "render/layout.h"
#include "render/sprite_sheet.h"

namespace tavik {
namespace {

constexpr double kPulsePeriodMs = 1000.0;

}  // namespace

SDL_Rect ThinkingMarkRect() {
  // One cell, shrunk to fit the free band when that is lower.
  int side = std::max(0, std::min(layout.cellSize + 1, layout.boardRect.y - 2));
  const SDL_Rect& top = layout.cellRects[3][0];
  return {top.x + (top.w - side) / 2, (layout.boardRect.y - side) / 2, side, side};
}

SDL_Rect ThinkingMarkAt(const Game& game) {
  if (game.ThinkingMarkPlayer() == 0) return {0, 0, 0, 0};
  double phase = static_cast<uint32_t>(game.Now() - game.ThinkingSince()) / kPulsePeriodMs;
  // With reduced motion the mark stands still at full size.
  double scale = game.reduceMotion ? 1.0 : 0.8 - 0.2 * std::cos(phase * 2.0 * M_PI);
  SDL_Rect full = ThinkingMarkRect();
  int side = static_cast<int>(full.w * scale);
  return {full.x + (full.w - side) / 2, full.y + (full.h - side) / 2, side, side};
}

void DrawThinkingMark(SDL_Renderer* renderer, const Game& game) {
  uint32_t player = game.ThinkingMarkPlayer();
  if (player == 0 || !spriteSheet) return;
  SDL_Rect rect = ThinkingMarkAt(game);
  const SDL_Rect& sprite = layout.spriteRects[player == 1 ? 2 : 1];
  SDL_RenderCopy(renderer, spriteSheet, &sprite, &rect);
}

}  // namespace tavik
