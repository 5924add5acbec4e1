// The status line in the band's text line, in the overlay font.
#include "render/status_line.h"

#include <algorithm>

#include "help/command_menu.h"
#include "help/overlay_panel.h"
#include "model/game.h"
#include "model/status_line.h"
#include "render/layout.h"
#include "render/top_band.h"

namespace tavik {

int DrawStatusLine(SDL_Renderer* renderer, const Game& game) {
  SDL_Rect line = BandLineRect();
  TTF_Font* font = OverlayFont(line.h * 6 / 10);
  if (!font) return line.x;
  std::string text = StatusLineText(game);
  // The menu's way in keeps at least its short form at the right.
  SDL_Rect button = MenuButtonRect();
  int right = button.w > 0 ? button.x - BandMargin() : line.x + line.w - MenuSignMinWidth(font);
  SDL_Rect room = {line.x, line.y, std::max(0, right - line.x), line.h};
  int width = 0;
  TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
  DrawTextLine(renderer, font, text, room);
  return line.x + std::min(width, room.w);
}

}  // namespace tavik
