// Creating and releasing the engine's solver table.
#include "engine/search/engine_solver_table.h"

#include <memory>
#include <new>

namespace zentu {

namespace {
std::unique_ptr<solver::TranspositionTable> Table;
}

solver::TranspositionTable* EngineSolverTable() {
  if (Table == nullptr) {
    try {
      Table = std::make_unique<solver::TranspositionTable>(
          solver::TranspositionTable::BucketBitsForMebibytes(kSolverTableMebibytes));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return Table.get();
}

void ReleaseEngineSolverTable() {
  Table.reset();
}

}  // namespace zentu
