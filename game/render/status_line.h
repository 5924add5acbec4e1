// Drawing the status line: its text from the left of the band's text line, leaving room at the
// right for the way into the menu.
#pragma once

#include <SDL.h>

namespace tavik {

class Game;

// Draws the line; returns the window x where its text ends (the menu's sign goes right of it).
int DrawStatusLine(SDL_Renderer* renderer, const Game& game);

}  // namespace tavik
