// Solving columns on worker threads.
#include "engine/choice/column_solver_pool.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>

namespace zentu {

namespace {

// The mover's result of playing column (1 to 7, playable): 1 wins, 0 draws, -1 loses.
int32_t ColumnValue(solver::Solver& solver, const solver::Board& board, int32_t column) {
  if (board.IsWinningColumn(column - 1)) return 1;
  solver::Board next = board;
  next.Play(column - 1);
  return -solver.Value(next);
}

// How often a waiting request looks at its abort flag: well within what a cancel may take.
constexpr auto kAbortPoll = std::chrono::milliseconds(2);

template <typename T, size_t N>
void EraseAt(std::array<T, N>& items, int32_t& count, int32_t index) {
  std::copy(items.begin() + index + 1, items.begin() + count, items.begin() + index);
  --count;
}

}  // namespace

int32_t ColumnScore(solver::Solver& solver, const solver::Board& board, int32_t column,
                    solver::ScoreBounds known) {
  if (board.IsWinningColumn(column - 1)) return solver::WinNowScore(board.Moves());
  solver::Board next = board;
  next.Play(column - 1);
  // The opponent's score after the column.
  solver::ScoreBounds after{-known.upper, -known.lower};
  if (after.lower > -solver::kNoBound && after.lower <= 0 && after.lower < after.upper) {
    // The column's upper bound comes from a position's score (its own, or one stone back from the
    // position after the column), and where that position chose this stone it is the score: one
    // probe settles that case.
    const int probe = solver.Probe(next, after.lower);
    if (probe <= after.lower) return -after.lower;
    after.lower = probe;
  }
  if (after.lower < 0 && after.upper > 0) {
    // The class first: two null windows settle it, and the exact score is then searched on one
    // side of zero only.
    const int value = solver.Value(next);
    if (value > 0) after.lower = std::max(after.lower, 1);
    if (value < 0) after.upper = std::min(after.upper, -1);
    if (value == 0) after = {0, 0};
  }
  return -solver.Score(next, after);
}

ColumnSolverPool::ColumnSolverPool(solver::TranspositionTable& table, const solver::Board& board,
                                   const TColumnOrder& order, int32_t threads,
                                   const TColumnTask& task)
    : table_(table), board_(board), task_(task), queue_(order) {
  // Exact scores start every thread even for fewer columns: a thread without a column of its own
  // helps with another's.
  const int32_t columns = task.exactScores && order.count > 0 ? kColumnCount : order.count;
  const int32_t count = std::min({threads, kMaxSolverThreads, columns});
  std::lock_guard<std::mutex> lock(mutex_);
  for (int32_t i = 0; i < count; ++i) {
    try {
      threads_[i] = std::thread([this, i] { Work(workers_[i]); });
    } catch (const std::exception&) {
      break;  // fewer threads, or none: NextProven then says no more will come
    }
    ++running_;
    ++started_;
  }
}

ColumnSolverPool::~ColumnSolverPool() {
  HaltAll();
  for (int32_t i = 0; i < started_; ++i) threads_[i].join();
}

void ColumnSolverPool::HaltAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  halted_ = true;
  for (Worker& worker : workers_) worker.stop = true;
}

int32_t ColumnSolverPool::ColumnToHelp(const Worker& self) const {
  int32_t column = 0, fewest = kMaxSolverThreads + 1;
  for (const Worker& worker : workers_) {
    if (&worker == &self || worker.column == 0) continue;
    const auto helpers = std::count_if(workers_.begin(), workers_.end(),
                                       [&](const Worker& w) { return w.column == worker.column; });
    if (helpers < fewest) {
      fewest = static_cast<int32_t>(helpers);
      column = worker.column;
    }
  }
  return column;
}

void ColumnSolverPool::Work(Worker& self) {
  solver::Solver solver(table_);
  solver.SetAbortFlag(&self.stop);
  std::unique_lock<std::mutex> lock(mutex_);
  while (!halted_) {
    int32_t column = 0;
    if (queue_.count > 0) {
      column = queue_.columns[0];
      EraseAt(queue_.columns, queue_.count, 0);
    } else if (task_.exactScores) {
      // Nothing left to start: search a column another thread is on as well, over the same
      // table. The two searches order their moves by histories of their own, so they part ways
      // and each finds much of the other's work in the table; the first to finish gives the score.
      column = ColumnToHelp(self);
    }
    if (column == 0) break;
    self.column = column;
    lock.unlock();
    enum { kSolved, kStopped, kNoMemory } outcome = kSolved;
    int32_t value = 0;
    try {
      value = task_.exactScores ? ColumnScore(solver, board_, column, task_.known[column - 1])
                                : ColumnValue(solver, board_, column);
    } catch (const solver::Aborted&) {
      outcome = kStopped;
    } catch (const std::bad_alloc&) {
      outcome = kNoMemory;
    }
    lock.lock();
    // Withdraw cleared the column, or another thread proved it first: whatever came of it is not
    // wanted.
    const bool withdrawn = self.column == 0;
    self.column = 0;
    if (!halted_) self.stop = false;
    if (outcome == kNoMemory) break;
    if (withdrawn) continue;
    if (outcome == kStopped) break;
    proven_[provenCount_++] = {column, value};
    for (Worker& other : workers_) {
      if (other.column == column) {
        other.column = 0;
        other.stop = true;
      }
    }
    changed_.notify_all();
  }
  --running_;
  changed_.notify_all();
}

bool ColumnSolverPool::NextProven(const std::atomic<bool>& abort, int32_t& column, int32_t& value) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (abort.load(std::memory_order_relaxed)) {
      lock.unlock();
      HaltAll();
      return false;
    }
    if (provenCount_ > 0) {
      std::tie(column, value) = proven_[0];
      EraseAt(proven_, provenCount_, 0);
      return true;
    }
    if (running_ == 0) return false;
    changed_.wait_for(lock, kAbortPoll);
  }
}

void ColumnSolverPool::Withdraw(int32_t column) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int32_t i = 0; i < queue_.count; ++i) {
    if (queue_.columns[i] == column) return EraseAt(queue_.columns, queue_.count, i);
  }
  for (Worker& worker : workers_) {
    if (worker.column == column) {
      worker.column = 0;
      worker.stop = true;
    }
  }
  for (int32_t i = 0; i < provenCount_; ++i) {
    if (proven_[i].first == column) return EraseAt(proven_, provenCount_, i);
  }
}

}  // namespace zentu
