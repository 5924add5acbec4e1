// Solving the generator's tasks on several threads that share one transposition table, turning
// each solve into facts for the checkpoint (the task's own, and those learnt about the positions
// one move later on the way).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "book_plan.h"
#include "engine/search/solver/solver_table.h"
#include "solved_store.h"

namespace bookgen {

using FactSink = std::function<void(uint64_t key, const SolvedFact& fact)>;

class TaskSolver {
 public:
  explicit TaskSolver(size_t tableMebibytes);

  // Tells the shared table a known fact, so that searches reaching the position stop there.
  void Remember(uint64_t key, const SolvedFact& fact);
  void Remember(const SolvedStore& store);

  // Solves one task with a solver of the calling thread; reports every fact to `sink`.
  void Solve(const Task& task, const FactSink& sink);

 private:
  solver::TranspositionTable table_;
};

}  // namespace bookgen
