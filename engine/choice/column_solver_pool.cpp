// Solving columns on worker threads.
#include "engine/choice/column_solver_pool.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>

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

}  // namespace

ColumnSolverPool::ColumnSolverPool(solver::TranspositionTable& table, const solver::Board& board,
                                   std::vector<int32_t> order)
    : table_(table), board_(board), queue_(order.begin(), order.end()) {
  const int32_t cores = std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
  const int32_t count = std::min({cores, kMaxSolverThreads, static_cast<int32_t>(order.size())});
  std::lock_guard<std::mutex> lock(mutex_);
  for (int32_t i = 0; i < count; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
      ++running_;
    } catch (const std::system_error&) {
      break;  // fewer threads, or none: NextProven then says no more will come
    }
  }
}

ColumnSolverPool::~ColumnSolverPool() {
  halt_ = true;
  for (std::thread& thread : threads_) thread.join();
}

void ColumnSolverPool::Work() {
  solver::Solver solver(table_);
  solver.SetAbortFlag(&halt_);
  std::unique_lock<std::mutex> lock(mutex_);
  while (!halt_ && !queue_.empty()) {
    const int32_t column = queue_.front();
    queue_.pop_front();
    lock.unlock();
    int32_t value = 0;
    bool solved = true;
    try {
      value = ColumnValue(solver, board_, column);
    } catch (const solver::Aborted&) {
      solved = false;
    } catch (const std::bad_alloc&) {
      solved = false;
    }
    lock.lock();
    if (!solved) break;
    proven_.emplace_back(column, value);
    changed_.notify_all();
  }
  --running_;
  changed_.notify_all();
}

bool ColumnSolverPool::NextProven(const std::atomic<bool>& abort, int32_t& column, int32_t& value) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (abort.load(std::memory_order_relaxed)) {
      halt_ = true;
      return false;
    }
    if (!proven_.empty()) {
      std::tie(column, value) = proven_.front();
      proven_.pop_front();
      return true;
    }
    if (running_ == 0) return false;
    changed_.wait_for(lock, kAbortPoll);
  }
}

bool ColumnSolverPool::TakeUnstarted(int32_t column) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = std::find(queue_.begin(), queue_.end(), column);
  if (it == queue_.end()) return false;
  queue_.erase(it);
  return true;
}

}  // namespace zentu
