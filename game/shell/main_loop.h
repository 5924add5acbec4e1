// The main loop, the event handling it drives, and the orderly quit.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

// Draws when something changed, otherwise sleeps until an event arrives or the next change is
// due; handles the queued events. Never returns.
[[noreturn]] void RunMainLoop();

constexpr uint32_t kNothingDue = UINT32_MAX;

// Milliseconds until the next change that no event announces (the blink of a winning line, the
// clearing of a finished game, the thinking mark); kNothingDue when none is coming.
uint32_t MillisecondsToNextChange();

// Game housekeeping, then every queued event in turn.
void HandleEvents();

// One event, by type. While a dialog, the typed-path prompt or the menu is open, the game is held
// (its clock stands, its own events wait) and takes no key or button.
void DispatchEvent(const SDL_Event& event);

// Clears a finished game after its pause, and starts the next game once the board is empty;
// nothing while the game is held.
void GameHousekeeping();

// Stops the idle timer, destroys the renderer and the window, unloads the engine and ends the
// process with status 0.
[[noreturn]] void Quit();

}  // namespace tavik
