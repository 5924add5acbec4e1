// The desktop's share of the event handling and of the frame. Each event is offered here
// before the game sees it (the answer of a file dialog, the typed-path prompt, the open menu,
// focus loss in fullscreen), and the keys the game's own table leaves over come here after it:
// Ctrl+C, Ctrl+V, Ctrl+X, Alt+Return, Ctrl+O, Ctrl+S, F1, F12, and F10 for the menu. The menu
// and the prompt are drawn over the board.
#pragma once

#include <SDL.h>

#include "help/command_menu.h"

namespace tavik {

// True when the event was used up here and the game must not see it.
bool HandleDesktopEvent(const SDL_Event& event);

// An accepted key press that no game command took; `modifiers` as the key handling refreshed
// them.
void HandleDesktopKey(SDL_Keycode key, uint16_t modifiers);

// Runs an entry of the in-window menu: the command of its key (or of the right button).
void RunMenuEntry(int entry);

void RunMenuCommand(MenuCommand command);

// Ctrl+X: copies the game and, when the clipboard took it, starts an empty board.
void CutMoveString();

void DrawDesktopOverlays(SDL_Renderer* renderer);

}  // namespace tavik
