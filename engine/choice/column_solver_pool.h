// Worker threads that solve the positions after a list of columns with the solver, over one
// shared table, and hand each result to the request's thread as soon as it is proven. The
// request's thread alone reports, stores and decides; the workers only search.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/search/solver/solver.h"

namespace zentu {

// At most this many threads solve at once: more rarely pays with seven columns at most.
inline constexpr int32_t kMaxSolverThreads = 4;

class ColumnSolverPool {
 public:
  // Starts solving the columns (1 to 7, playable) in the given order on as many threads as the
  // machine has cores, up to kMaxSolverThreads and one per column.
  ColumnSolverPool(solver::TranspositionTable& table, const solver::Board& board,
                   std::vector<int32_t> order);
  // Halts the workers and waits for them (each stops within a thousand nodes).
  ~ColumnSolverPool();
  ColumnSolverPool(const ColumnSolverPool&) = delete;
  ColumnSolverPool& operator=(const ColumnSolverPool&) = delete;

  // Waits for the next proven column and its value for the mover (1 wins, 0 draws, -1 loses).
  // False when no more will come: every worker has ended (a solver failed for want of memory)
  // or `abort` was raised, which halts them all.
  bool NextProven(const std::atomic<bool>& abort, int32_t& column, int32_t& value);
  // Takes the column off the queue when no worker has started it yet.
  bool TakeUnstarted(int32_t column);

 private:
  void Work();

  solver::TranspositionTable& table_;
  const solver::Board board_;
  std::atomic<bool> halt_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<int32_t> queue_;
  std::deque<std::pair<int32_t, int32_t>> proven_;
  int32_t running_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace zentu
