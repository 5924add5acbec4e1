// The fall is a function of the game's time: nothing is kept per disc but its start, so a
// window size change during a fall takes effect at once.
#include "model/falling_discs.h"

#include <algorithm>

namespace tavik {
namespace {

// The top of the cell that layout row k counted from the top shows; k = 6 (a column filled by
// falling discs) gives the top row again.
double RowTop(const DropGeometry& geometry, int k) {
  return geometry.cellTop[kRows - 1 - (k >= 0 && k < kRows ? k : 0)];
}

}  // namespace

DropGeometry SquareWindowGeometry() {
  // Seven cell sizes tall; the board stands on a base strip of a quarter disc radius.
  constexpr double kDiscRadius = 3.0 / 7.0;
  DropGeometry geometry;
  geometry.topStart = 7.0;
  for (int row = 0; row < kRows; ++row) geometry.cellTop[row] = row + 1 + kDiscRadius / 4;
  geometry.discDiameter = 2 * kDiscRadius;
  return geometry;
}

double FallingDiscHeight(const PendingDrop& drop, uint32_t now) {
  double t = static_cast<uint32_t>(now - drop.startTicks) / 1000.0;
  // A disc left in the queue for hours must not overflow the drawing's arithmetic.
  return std::max(drop.startHeight - ((t * t) * kHalfGravity) / kCellMetres, -1e6);
}

bool DropBlocked(const std::vector<PendingDrop>& drops, const DropGeometry& geometry, int column,
                 double startHeight, const int (&pending)[kColumns], uint32_t now) {
  for (const PendingDrop& drop : drops) {
    if (drop.column >= kColumns) continue;
    double margin = RowTop(geometry, pending[column]) - RowTop(geometry, pending[drop.column]) -
                    geometry.discDiameter;
    if (FallingDiscHeight(drop, now) > startHeight + margin) return true;
  }
  return false;
}

}  // namespace tavik
