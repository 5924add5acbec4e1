// A 32 x 32 icon: a yellow disc in a blue board cell, drawn with the sprite sheet's shapes.
#include "shell/window_icon.h"

#include "render/sprite_sheet.h"

namespace tavik {

void SetProgramIcons(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurface(0, 32, 32, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
  if (!icon) return;
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 255, 255));
  DrawDisc(icon, 16, 16, 13.5, SDL_MapRGBA(icon->format, 255, 255, 0, 255));
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace tavik
