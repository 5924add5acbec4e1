// Creating and releasing the engine's solver table.
#include "engine/search/engine_solver_table.h"

#include <new>

namespace zentu {

namespace {
// A plain pointer, not an owning object: the library's unload hook frees the table, and an
// object with a destructor of its own could already be destroyed by then at the end of a process.
solver::TranspositionTable* Table = nullptr;
}  // namespace

solver::TranspositionTable* EngineSolverTable() {
  if (Table == nullptr) {
    try {
      Table = new solver::TranspositionTable(
          solver::TranspositionTable::BucketBitsForMebibytes(kSolverTableMebibytes));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return Table;
}

void ReleaseEngineSolverTable() {
  delete Table;
  Table = nullptr;
}

}  // namespace zentu
