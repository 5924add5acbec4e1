// The mark of a computer that is thinking: its disc, pulsing in the free band above the board's
// middle column, from half a second into a move request until the request ends.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

// Where the mark's disc is drawn at full size for the current layout.
SDL_Rect ThinkingMarkRect();

// Keeps frames coming while the mark pulses, and one more when it is due or has gone.
void UpdateThinkingMark();

// Draws the mark when it is shown (under falling discs and the board).
void DrawThinkingMark(SDL_Renderer* renderer);

}  // namespace tavik
