// Worker threads that solve the positions after a list of columns with the solver, over one
// shared table, and hand each result to the request's thread as soon as it is proven. The
// request's thread alone reports, stores and decides; the workers only search. Once started the
// pool allocates nothing, so no failed allocation can strand a running thread.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/position/cells.h"
#include "engine/search/solver/solver.h"

namespace zentu {

// At most this many threads solve at once: more rarely pays with seven columns at most.
inline constexpr int32_t kMaxSolverThreads = 4;

// Columns 1 to 7 in solving order.
struct TColumnOrder {
  int32_t count = 0;
  std::array<int32_t, kColumnCount> columns{};
};

// What the workers prove of a column: its value for the mover, or its exact score within the
// bounds already known of it (the mover's score of playing each column, columns 1 to 7 at 0 to 6).
struct TColumnTask {
  bool exactScores = false;
  std::array<solver::ScoreBounds, kColumnCount> known{};
};

// The mover's exact score of playing column (1 to 7, playable), within the bounds known of it.
// A column whose class is not known has it proven first.
int32_t ColumnScore(solver::Solver& solver, const solver::Board& board, int32_t column,
                    solver::ScoreBounds known);

class ColumnSolverPool {
 public:
  // Starts solving the columns (1 to 7, playable) in the given order on `threads` threads, at
  // most kMaxSolverThreads; for values one per column, for exact scores two or more may search one
  // column. Threads that cannot be started are done without.
  ColumnSolverPool(solver::TranspositionTable& table, const solver::Board& board,
                   const TColumnOrder& order, int32_t threads, const TColumnTask& task = {});
  // Halts the workers and waits for them (each stops within a thousand nodes).
  ~ColumnSolverPool();
  ColumnSolverPool(const ColumnSolverPool&) = delete;
  ColumnSolverPool& operator=(const ColumnSolverPool&) = delete;

  // Waits for the next proven column and its value for the mover (1 wins, 0 draws, -1 loses), or
  // its exact score when the task asks for scores.
  // False when no more will come: every worker has ended (a solver failed for want of memory)
  // or `abort` was raised, which halts them all.
  bool NextProven(const std::atomic<bool>& abort, int32_t& column, int32_t& value);
  // Takes the column from the workers, whose value the request knows otherwise: off the queue,
  // or its worker halted and moved on to the next column, or its result dropped.
  void Withdraw(int32_t column);

  // The threads started.
  int32_t Threads() const { return started_; }

 private:
  struct Worker {
    // Halts this worker's solve: raised by Withdraw for its column, and by the pool's halt.
    std::atomic<bool> stop{false};
    // The column being solved, 0 when none (or withdrawn).
    int32_t column = 0;
  };

  void Work(Worker& self);
  // A column other workers are solving, the one with the fewest on it; 0 when there is none.
  int32_t ColumnToHelp(const Worker& self) const;
  void HaltAll();

  solver::TranspositionTable& table_;
  const solver::Board board_;
  const TColumnTask task_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool halted_ = false;
  TColumnOrder queue_;
  std::array<std::pair<int32_t, int32_t>, kColumnCount> proven_{};
  int32_t provenCount_ = 0;
  int32_t running_ = 0;
  int32_t started_ = 0;
  std::array<Worker, kMaxSolverThreads> workers_;
  std::array<std::thread, kMaxSolverThreads> threads_;
};

}  // namespace zentu
