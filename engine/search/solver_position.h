// The engine's position in the solver's layout. The engine keeps rows of seven bits, the solver
// columns of seven bits (six cells and a guard bit): the same cells, transposed.
#pragma once

#include <cstdint>

#include "engine/search/solver/solver_board.h"

namespace zentu {

// The solver's board of the position (first and second player's stones, moveCount stones), with
// the player to move as the solver's mover.
solver::Board ToSolverBoard(uint64_t first, uint64_t second, int32_t moveCount);

}  // namespace zentu
