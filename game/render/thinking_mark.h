// The mark of a computer that is thinking: its disc, pulsing in the free band above the board's
// middle column, from half a second into a move request until the request ends.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

class Game;

// Where the mark's disc is drawn at full size for the current layout.
SDL_Rect ThinkingMarkRect();

// The mark as drawn at the game's time: empty when it is not shown.
SDL_Rect ThinkingMarkAt(const Game& game);

// Draws the mark when it is shown (under falling discs and the board).
void DrawThinkingMark(SDL_Renderer* renderer, const Game& game);

}  // namespace tavik
