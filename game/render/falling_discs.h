// Falling discs in window pixels: the model keeps their heights in cell sizes, drawing turns
// them into rows of the window. Drawing changes nothing of the game.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "model/falling_discs.h"
#include "render/layout.h"

namespace tavik {

class Game;

// The y of the disc's top edge in window pixels at game time `now`.
int32_t FallingDiscY(const PendingDrop& drop, uint32_t now);

// The height in cell sizes above the window's bottom of window y `y` (a pointer's).
double HeightOfWindowY(int32_t y);

// Where discs start and stop in the model's units, for the layout `from`.
DropGeometry DropGeometryOf(const BoardLayout& from);

// Draws every disc of the game that is falling.
void DrawFallingDiscs(SDL_Renderer* renderer, const Game& game);

}  // namespace tavik
