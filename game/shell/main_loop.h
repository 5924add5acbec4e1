// The main loop, the event handling it drives, and the orderly quit.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

// Draws when something changed, otherwise sleeps until an event arrives or the next change is
// due; handles the queued events. Never returns.
[[noreturn]] void RunMainLoop();

// Hands the game the layout's drop geometry and moves its clock on to the shell's tick count.
void AdvanceGame();

// Moves the game's clock on and draws a frame when the game asks for one; false when none was
// drawn.
bool DrawWhenNeeded();

// The game's clock moved on, then every queued event in turn.
void HandleEvents();

// One event, by type. While a dialog, the typed-path prompt or the menu is open, the game is held
// (its clock stands, its own events wait) and takes no key or button.
void DispatchEvent(const SDL_Event& event);

// Stops the idle time-out, destroys the renderer and the window, unloads the engine and ends the
// process with status 0.
[[noreturn]] void Quit();

}  // namespace tavik
