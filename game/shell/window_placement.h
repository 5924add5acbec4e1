// The first size and place of the window: a centred square of three quarters of the shorter
// side of its display.
#pragma once

#include <SDL.h>

namespace tavik {

constexpr int kMinimumWindowSide = 300;

// The square's side and its top-left corner for display bounds `display`.
SDL_Rect InitialWindowRect(const SDL_Rect& display);

// Sizes, places and shows the window, and computes the layout for its size.
void PlaceInitialWindow(SDL_Window* window);

}  // namespace tavik
