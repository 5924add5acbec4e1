// The engine's own table for the exact solver: separate from the transposition table, created by
// the first request that needs the solver and kept until the library unloads.
#pragma once

#include <cstddef>

#include "engine/search/solver/solver_table.h"

namespace zentu {

// Solving the columns of one position needs few entries: measured on random positions of plies 9
// to 12, 16 MiB solves faster than 32, 128 or 512 MiB (the table stays within the reach of the
// caches and of the page tables), and creating it, all at once, costs a few milliseconds.
inline constexpr size_t kSolverTableMebibytes = 16;

// The table, created on first use; null when its memory cannot be had (the next call tries again).
// Only the request thread calls it.
solver::TranspositionTable* EngineSolverTable();
// Frees the table; a later EngineSolverTable starts with an empty one.
void ReleaseEngineSolverTable();

}  // namespace zentu
