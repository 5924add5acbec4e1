// Marks drawn over the board that are not discs: the hint's frame around a column, the rings
// around the winning four, the ring of the second player's discs, and the letters on the hint
// bars.
#pragma once

#include <SDL.h>

namespace tavik {

class Game;

// A frame around the column the hint marks, while it is marked.
void DrawHintMark(SDL_Renderer* renderer, const Game& game);

// A ring around each disc of a line of four while the finished game shows, blinking or not.
void DrawWinningOutline(SDL_Renderer* renderer, const Game& game);

// A filled ring between the radii `inner` and `outer` around (cx, cy); inner 0: a disc.
void FillRing(SDL_Renderer* renderer, int cx, int cy, double outer, double inner, SDL_Color colour);

// A hint bar's mark, at the bar's left end, dark on a light bar and light on a dark one.
void DrawHintMarkText(SDL_Renderer* renderer, const SDL_Rect& bar, const char* mark,
                      SDL_Color barColour);

// A frame `thickness` pixels wide inside `rect`.
void DrawFrameRect(SDL_Renderer* renderer, const SDL_Rect& rect, int thickness, SDL_Color colour);

}  // namespace tavik
