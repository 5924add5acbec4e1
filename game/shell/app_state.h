// The game, the window, the renderer and the re-entry guard of the event handling: application
// state that lives for the whole run and is touched on the main thread only.
#pragma once

#include <SDL.h>

#include "model/game.h"

namespace tavik {

// The program's one game; the loop drives it, and the menu, the dialogs and the clipboard
// commands act on it.
extern Game game;

extern SDL_Window* mainWindow;
extern SDL_Renderer* mainRenderer;
extern bool inEventHandling;

// The renderer waits for the display's refresh when it presents; when not, the main loop paces
// the frames of an animation itself.
extern bool framesSyncedToDisplay;

}  // namespace tavik
