// The per-request line lists: the lines of four through every cell with the cell itself removed,
// pruned of lines that can no longer be won.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"
#include "engine/position/lines.h"

namespace zentu {

// Two cells share at most three lines.
using TCommonMasks = TMaskList<3>;
// Indexed [c1][r1][c2][r2], all 1-based.
using TCommonThreats = TCellTable<TCellTable<TCommonMasks>>;

// Rebuilt and pruned at the start of every request, read-only while it runs.
extern TMasks<THorizontalMasks> HorizontalOthers;
extern TMasks<TDiagonalMasks> DiagonalOthers;
// CommonThreats[c1][r1][c2][r2]: the lines through both cells, each without cell 2. Of the vertical
// lines only the one whose top is cell 2 is listed, since a vertical four is completed on top.
extern TCommonThreats CommonThreats;

// Fills HorizontalOthers, DiagonalOthers and CommonThreats from the full lines.
void BuildDerivedLines();

// Rebuilds the derived lists, then drops every mask that holds stones of both players: such a
// line can never be completed in a position that follows from (first, second).
void PruneDeadLines(uint64_t first, uint64_t second);

}  // namespace zentu
