// Placement of the window on its display.
#include "shell/window_placement.h"

#include <algorithm>

#include "render/layout.h"
#include "shell/app_state.h"

namespace tavik {

// Computes a centred square from the display's bounds, then sets the layout to that size before
// the window is resized, moved and shown.
SDL_Rect InitialWindowRect(const SDL_Rect& display) {
  int side = static_cast<int>(0.75 * std::min(display.w, display.h));
  // A 1920 x 1080 display at (0, 0) gives side 810 and corner (555, 135).
  return {display.x + (display.w - side) / 2, display.y + (display.h - side) / 2, side, side};
}

void PlaceInitialWindow(SDL_Window* window) {
  SDL_Rect display{0, 0, kReferenceWidth, kReferenceHeight};
  int index = SDL_GetWindowDisplayIndex(window);
  // A window whose display cannot be determined is placed by the bounds of display 0.
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
    SDL_GetDisplayBounds(0, &display);
  }
  SDL_Rect rect = InitialWindowRect(display);
  if (SetLayoutSize(rect.w, rect.h)) {
    layoutChanged = true;
    game.redrawNeeded = true;
  }
  SDL_SetWindowMinimumSize(window, kMinimumWindowSide, kMinimumWindowSide);
  SDL_SetWindowSize(window, rect.w, rect.h);
  SDL_SetWindowPosition(window, rect.x, rect.y);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

}  // namespace tavik
