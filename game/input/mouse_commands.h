// The mouse: the left button drops a disc where it is pressed and released over the same
// column, the right button makes the computer move.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

class Game;

// The board column under the pointer when the left button went down; -1 outside the board.
extern int32_t pressedColumn;

// The board column at window x, or -1 left or right of the board.
int32_t ColumnUnderPointer(int32_t x);

void HandleMouseDown(Game& game, const SDL_MouseButtonEvent& button);
void HandleMouseUp(Game& game, const SDL_MouseButtonEvent& button);

// The pointer over a column moves the column cursor there.
void HandleMouseMotion(Game& game, const SDL_MouseMotionEvent& motion);

}  // namespace tavik
