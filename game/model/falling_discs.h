// Falling discs in the game's own units: heights in cell sizes above the window's bottom edge,
// times in the game's milliseconds. A disc falls freely from where it was dropped and lands when
// its top edge passes the top of its cell (or, while the board is being cleared, the window's
// bottom). The window's geometry reaches the model as a DropGeometry; pixels stay in drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board.h"

namespace tavik {

// Free fall from rest under standard gravity, one cell counted as this many metres: a disc
// falls its first cell in about 93 ms.
constexpr double kHalfGravity = 4.903325;
constexpr double kCellMetres = 0.04285714285714287;

struct PendingDrop {
  uint32_t startTicks = 0;
  uint32_t column = 0;
  double startHeight = 0;  // top edge at the start, in cell sizes above the window's bottom
  uint32_t player = 0;
  bool byComputer = false;
  bool landed = false;
};

// Where discs start and stop, in cell sizes above the window's bottom edge.
struct DropGeometry {
  double topStart = 0;         // a disc dropped by key or by the computer
  double cellTop[kRows] = {};  // the top edge of each row's cell, row 0 at the bottom
  double discDiameter = 0;     // the gap a disc keeps to one falling ahead of it
};

// The geometry of a square window of seven cell sizes, for a game without a window.
DropGeometry SquareWindowGeometry();

// The height of the disc's top edge at game time `now`.
double FallingDiscHeight(const PendingDrop& drop, uint32_t now);

// True when a disc starting at `startHeight` in `column` would run into a falling disc;
// pending[c] is the height of column c counting its falling discs.
bool DropBlocked(const std::vector<PendingDrop>& drops, const DropGeometry& geometry, int column,
                 double startHeight, const int (&pending)[kColumns], uint32_t now);

}  // namespace tavik
