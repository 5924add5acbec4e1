// The keyboard: each accepted key press runs the command of the first row of the key table
// whose keys and modifiers match; a held key does not repeat, and a key release ends the
// demonstration.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

class Game;

// The key of the last accepted key press; 0 after any key release.
extern SDL_Keycode lastKeyDown;

void HandleKeyDown(Game& game, const SDL_KeyboardEvent& key);
void HandleKeyUp(Game& game, const SDL_KeyboardEvent& key);

// The command of an accepted key press with these (refreshed) modifiers: the first matching row
// of the game's key table, else the desktop's keys. The in-window menu runs its entries here.
void RunKeyCommand(Game& game, SDL_Keycode key, uint16_t modifiers);

// The event's modifier bits made whole: either Shift key sets both Shift bits, and so on for
// Ctrl and Alt; Num Lock as toggled.
uint16_t RefreshedModifiers(uint16_t modifiers);

}  // namespace tavik
