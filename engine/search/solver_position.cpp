// Converting engine positions to the solver's board.
#include "engine/search/solver_position.h"

#include "engine/position/cells.h"

namespace zentu {

namespace {

uint64_t Transpose(uint64_t board) {
  uint64_t result = 0;
  for (int32_t column = 1; column <= kColumnCount; ++column) {
    for (int32_t row = 1; row <= kRowCount; ++row) {
      if ((board & CellMask[column][row]) != 0) {
        // Seven bits per column leave the guard bit above row 6 clear: column 2, row 3 goes to bit
        // 1 * 7 + 2 = 9.
        result |= uint64_t{1} << ((column - 1) * (kRowCount + 1) + (row - 1));
      }
    }
  }
  return result;
}

}  // namespace

solver::Board ToSolverBoard(uint64_t first, uint64_t second, int32_t moveCount) {
  // The first player moves on even counts, so a moveCount of the wrong parity would hand the
  // solver the other side's stones as the mover's.
  const uint64_t mover = moveCount % 2 == 0 ? first : second;
  return solver::Board::FromBoards(Transpose(mover), Transpose(first | second), moveCount);
}

}  // namespace zentu
