// The switch between windowed and exclusive fullscreen display.
#include "shell/fullscreen.h"

#include <SDL.h>

#include "render/layout.h"
#include "shell/app_state.h"

namespace tavik {

bool fullscreenNow = false;
bool fullscreenWanted = false;

void ToggleFullscreen() {
  fullscreenWanted = !fullscreenWanted;
}

void LeaveFullscreen() {
  // Tests the applied state, so a switch to fullscreen still waiting to be applied is not
  // cancelled.
  if (fullscreenNow) fullscreenWanted = false;
}

bool ApplyFullscreen() {
  if (!mainWindow) return false;
  int width = layout.previousWidth;
  int height = layout.previousHeight;
  if (fullscreenWanted) {
    int display = SDL_GetWindowDisplayIndex(mainWindow);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return false;
    SDL_DisplayMode mode = {SDL_PIXELFORMAT_ARGB8888, bounds.w, bounds.h, 0, nullptr};
    // SDL's exclusive fullscreen uses the mode stored on the window, so it is set before the
    // switch below.
    if (SDL_SetWindowDisplayMode(mainWindow, &mode) != 0) return false;
    width = bounds.w;
    height = bounds.h;
  }
  // Losing the focus returns to the window (see the focus handling); SDL would minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_SetWindowFullscreen(mainWindow, fullscreenWanted ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
    return false;
  }
  SDL_ShowWindow(mainWindow);
  SDL_RaiseWindow(mainWindow);
  // Reached only once SDL has accepted the switch; the earlier returns leave this flag as it was.
  fullscreenNow = fullscreenWanted;
  SetLayoutSize(width, height);
  // Raised here because the resize event that follows can find this size already set and then
  // leaves the flag alone.
  layoutChanged = true;
  game.redrawNeeded = true;
  return true;
}

void ApplyWantedDisplay() {
  // Two toggles within one pass cancel out here without touching the window.
  if (fullscreenWanted == fullscreenNow) return;
  if (ApplyFullscreen()) {
    game.redrawNeeded = true;
    return;
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace tavik
