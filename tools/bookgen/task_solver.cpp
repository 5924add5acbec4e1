// One task: decode the position, solve it, and report what was proven.
#include "task_solver.h"

#include <time.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "book_position.h"
#include "engine/search/solver/solver.h"

namespace bookgen {
namespace {

// Solves one task at a time on the calling thread and passes what it proves to a sink. Facts known
// beforehand enter through Remember, which turns them into score bounds for the table the solvers
// share. Solve then searches for a value, an answer or a score as the task asks, reporting facts
// about the positions after the moves first and the task's own fact last. Time and nodes are
// measured as differences around the search and go into that last fact alone.
double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Each thread keeps its own solver (node counter) over the shared table.
solver::Solver& ThreadSolver(solver::TranspositionTable& table) {
  thread_local solver::TranspositionTable* owner = nullptr;
  thread_local std::unique_ptr<solver::Solver> instance;
  // A thread that turns to a different table gets a new solver; otherwise the old one is reused
  // and its node count runs on from task to task.
  if (owner != &table) {
    instance = std::make_unique<solver::Solver>(table);
    owner = &table;
  }
  return *instance;
}

// What bounds on the mover's score after a move say about the position after it.
SolvedFact FactAfterMove(const solver::ScoreBounds& bounds) {
  SolvedFact fact;
  // The player to move changes, so signs flip: bounds 3 to 3 give value -1 and score -3, bounds 1
  // to 5 give value -1 without a score, and bounds -2 to 4 prove nothing.
  if (bounds.upper <= -1) {
    fact.value = 1;
  } else if (bounds.lower >= 1) {
    fact.value = -1;
  } else if (bounds.lower >= 0 && bounds.upper <= 0) {
    fact.value = 0;
  }
  if (fact.HasValue() && bounds.lower == bounds.upper) fact.score = int8_t(-bounds.lower);
  return fact;
}

}  // namespace

TaskSolver::TaskSolver(size_t tableMebibytes)
    : table_(solver::TranspositionTable::BucketBitsForMebibytes(tableMebibytes)) {}

void TaskSolver::Remember(uint64_t key, const SolvedFact& fact) {
  const std::optional<BookPosition> position = PositionOfKey(key);
  if (!position || !fact.HasValue()) return;
  // A win becomes the range 1 to kCells, a loss -kCells to -1 and a draw 0 to 0; an exact score
  // narrows the range to that one number.
  int lower = fact.value > 0 ? 1 : fact.value == 0 ? 0 : -solver::kCells;
  int upper = fact.value < 0 ? -1 : fact.value == 0 ? 0 : solver::kCells;
  if (fact.HasScore()) lower = upper = fact.score;
  solver::Solver(table_).Remember(position->ToSolverBoard(), lower, upper);
}

void TaskSolver::Remember(const SolvedStore& store) {
  for (const auto& [key, fact] : store.Facts()) Remember(key, fact);
}

void TaskSolver::Solve(const Task& task, const FactSink& sink) {
  const std::optional<BookPosition> position = PositionOfKey(task.key);
  // A key that does not decode ends the task without a call to the sink.
  if (!position) return;
  solver::Solver& solver = ThreadSolver(table_);
  const solver::Board board = position->ToSolverBoard();
  const double startSeconds = ThreadSeconds();
  const uint64_t startNodes = solver.Nodes();

  SolvedFact fact;
  if (!task.wantAnswer && !task.wantScore) {
    fact.value = int8_t(solver.Value(board));
  } else if (task.wantAnswer) {
    const solver::RootResult result = solver.BestMove(board, true);
    fact.value = int8_t(result.value);
    if (result.exact) fact.score = int8_t(result.score);
    fact.answer = int8_t(result.column + 1);
    for (int column = 0; column < solver::kWidth; ++column) {
      // A full column has no position after it, and a winning move ends the game, so neither
      // yields a fact to store. Columns count from 0 in the solver and from 1 in the book, hence
      // the + 1.
      if (!board.CanPlay(column) || position->WinsWith(column + 1)) continue;
      const SolvedFact child = FactAfterMove(result.afterMove[column]);
      if (child.HasValue()) sink(position->After(column + 1).Canonical().Key(), child);
    }
  }
  // This runs when only the score was asked for, or when the search for the answer did not make it
  // exact.
  if (task.wantScore && !fact.HasScore()) {
    // The value bounds the score: a draw needs no search, a win or a loss only its distance.
    const int8_t value = fact.HasValue() ? fact.value : task.knownValue;
    solver::ScoreBounds known{-solver::kNoBound, solver::kNoBound};
    if (value == 1) known.lower = 1;
    if (value == 0) known = {0, 0};
    if (value == -1) known.upper = -1;
    // A lower bound above what the value allows is ignored. For a win, scoreAtLeast 5 raises the
    // lower bound from 1 to 5; for a loss, 3 exceeds the upper bound of -1 and is dropped.
    const bool bounded =
        task.scoreAtLeast != SolvedFact::kUnknownScore && task.scoreAtLeast <= known.upper;
    if (bounded) known.lower = std::max<int>(known.lower, task.scoreAtLeast);
    fact.score = int8_t(known.lower == known.upper ? known.lower
                        : bounded                  ? solver.ScoreFromLikelyLower(board, known)
                                                   : solver.Score(board, known));
    // A task that asked only for the score has no value in its fact yet; the sign supplies it, so
    // -4 gives -1.
    fact.value = int8_t(solver::Sign(fact.score));
  }
  fact.seconds = float(ThreadSeconds() - startSeconds);
  fact.nodes = solver.Nodes() - startNodes;
  sink(task.key, fact);
}

}  // namespace bookgen
