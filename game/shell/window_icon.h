// The program's window icon, drawn at start-up.
#pragma once

#include <SDL.h>

namespace tavik {

void SetProgramIcons(SDL_Window* window);

}  // namespace tavik
