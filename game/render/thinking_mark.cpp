// The thinking mark: the sprite sheet's disc of the thinking colour, its size swinging between
// 60 % and 100 % once a second.
#include "render/thinking_mark.h"

#include <algorithm>
#include <cmath>

#include "model/redraw.h"
#include "model/thinking.h"
#include "model/ticks.h"
#include "render/layout.h"
#include "render/sprite_sheet.h"

namespace tavik {
namespace {

constexpr double kPulsePeriodMs = 1000.0;

bool markShown = false;

}  // namespace

SDL_Rect ThinkingMarkRect() {
  // One cell, shrunk to fit the free band when that is lower.
  int side = std::max(0, std::min(layout.cellSize + 1, layout.boardRect.y - 2));
  const SDL_Rect& top = layout.cellRects[3][0];
  return {top.x + (top.w - side) / 2, (layout.boardRect.y - side) / 2, side, side};
}

void UpdateThinkingMark() {
  bool shown = ThinkingMarkPlayer(CurrentTicks()) != 0;
  if (shown || shown != markShown) redrawNeeded = true;
  markShown = shown;
}

void DrawThinkingMark(SDL_Renderer* renderer) {
  uint32_t now = CurrentTicks();
  uint32_t player = ThinkingMarkPlayer(now);
  if (player == 0 || !spriteSheet) return;
  double phase = static_cast<uint32_t>(now - ThinkingSince()) / kPulsePeriodMs;
  double scale = 0.8 - 0.2 * std::cos(phase * 2.0 * M_PI);
  SDL_Rect full = ThinkingMarkRect();
  int side = static_cast<int>(full.w * scale);
  SDL_Rect rect = {full.x + (full.w - side) / 2, full.y + (full.h - side) / 2, side, side};
  const SDL_Rect& sprite = layout.spriteRects[player == 1 ? 2 : 1];
  SDL_RenderCopy(renderer, spriteSheet, &sprite, &rect);
}

}  // namespace tavik
