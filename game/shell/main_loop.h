// The main loop, the event handling it drives, and the orderly quit.
#pragma once

#include <SDL.h>

namespace tavik {

// Draws when something changed, otherwise sleeps 10 ms; handles the queued events. Never returns.
[[noreturn]] void RunMainLoop();

// Game housekeeping, then every queued event in turn.
void HandleEvents();

// One event, by type.
void DispatchEvent(const SDL_Event& event);

// Clears a finished game after its pause, and starts the next game once the board is empty.
void GameHousekeeping();

// Stops the idle timer, destroys the renderer and the window, unloads the engine and ends the
// process with status 0.
[[noreturn]] void Quit();

}  // namespace tavik
