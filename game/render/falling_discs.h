// Falling discs: free fall from where a disc was dropped, landing in its cell (or, while the
// board is being cleared, out through the bottom of the window), and the test that keeps a new
// disc out of the path of one still falling.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "model/game_flow.h"

namespace tavik {

// Free fall from rest under standard gravity, one cell counted as this many metres: a disc
// falls its first cell in about 93 ms.
constexpr double kHalfGravity = 4.903325;
constexpr double kCellMetres = 0.04285714285714287;

// The y of the disc's top edge in window pixels at tick count `now`.
int32_t FallingDiscY(const PendingDrop& drop, uint32_t now);

// Draws every falling disc and lands those that have passed their target.
void DrawFallingDiscs(SDL_Renderer* renderer);

// Removes the landed entries, keeping the order of the others.
void RemoveLandedDrops();

// True when a disc starting at `startY` in `column` would run into a falling disc; pending[c]
// is the height of column c counting its falling discs.
bool DropBlocked(int column, int32_t startY, const int pending[7]);

}  // namespace tavik
