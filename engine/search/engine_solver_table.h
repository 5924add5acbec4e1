// The engine's own table for the exact solver: separate from the transposition table, created by
// the first request that needs the solver and kept until the library unloads.
#pragma once

#include <cstddef>

#include "engine/search/solver/solver_table.h"

namespace zentu {

// Solving the columns of one position needs few entries, and a small table stays within the reach
// of the caches and of the page tables: smaller is faster here (the README has the figures).
inline constexpr size_t kSolverTableMebibytes = 16;

// The table, created on first use; null when its memory cannot be had (the next call tries again).
// Only the request thread calls it.
solver::TranspositionTable* EngineSolverTable();
// Frees the table; a later EngineSolverTable starts with an empty one.
void ReleaseEngineSolverTable();

}  // namespace zentu
