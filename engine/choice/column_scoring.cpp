// Exact scores of the columns: the score book, then the classes, then the solver.
#include "engine/choice/column_scoring.h"

#include <algorithm>
#include <optional>

#include "engine/books/score_book.h"
#include "engine/choice/column_solver_pool.h"
#include "engine/choice/move_classification.h"
#include "engine/choice/open_column_solving.h"
#include "engine/choice/usable_cpus.h"
#include "engine/position/column_sets.h"
#include "engine/search/engine_solver_table.h"
#include "engine/search/solver/solver.h"
#include "engine/search/solver_position.h"
#include "engine/search/transposition_table.h"
#include "engine/search/value_conventions.h"

namespace zentu {

namespace {

// With this few empty cells every column solves in well under a millisecond: starting threads
// would cost more than it saves.
constexpr int32_t kSolveHereEmptyCells = 12;

constexpr solver::ScoreBounds kUnknownScore{-solver::kNoBound, solver::kNoBound};

TColumnScoreStats Stats;

void NarrowUpper(solver::ScoreBounds& bounds, int upper) {
  bounds.upper = std::min(bounds.upper, upper);
}

// Solves the open columns on the request's thread, in solving order.
bool SolveHere(const TRequestContext& context, solver::TranspositionTable& table,
               const solver::Board& board, const TColumnOrder& order, const TColumnTask& task,
               TColumnScores& scores) {
  solver::Solver solver(table);
  solver.SetAbortFlag(context.abort);
  try {
    for (int32_t i = 0; i < order.count; ++i) {
      const int32_t c = order.columns[i];
      scores[c - 1] = ColumnScore(solver, board, c, task.known[c - 1]);
    }
  } catch (const solver::Aborted&) {
    context.ThrowIfCancelled();
    return false;
  }
  return true;
}

bool SolveOnWorkers(const TRequestContext& context, solver::TranspositionTable& table,
                    const solver::Board& board, const TColumnOrder& order, const TColumnTask& task,
                    TColumnScores& scores) {
  ColumnSolverPool workers(table, board, order, UsableCpuCount(), task);
  Stats.threads = workers.Threads();
  for (int32_t left = order.count; left > 0; --left) {
    int32_t c = 0, score = 0;
    if (!workers.NextProven(*context.abort, c, score)) {
      context.ThrowIfCancelled();
      return false;
    }
    scores[c - 1] = score;
  }
  return true;
}

// What the scores prove goes into the transposition table, as a win/draw/loss solve would leave
// it, so that later requests of any kind find the classes there.
void StoreClasses(const TChoicePosition& position, const TColumnScores& scores) {
  TMoveClasses m;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t score = scores[c - 1];
    if (score == kFullColumnScore) continue;
    const TChoicePosition after = position.After(c);
    const int32_t outcome = OutcomeOfScore(score);
    StoreSolvedPosition(after.first, after.second, after.moveCount, -outcome);
    TColumnSet& set = outcome == kWin ? m.win : (outcome == kLoss ? m.lose : m.draw);
    set |= ColumnBit(c);
  }
  StoreClassifiedPosition(position, m);
}

// Full columns, immediate wins and the score book's scores, written into scores; the playable
// columns none of them gives.
TColumnSet ScoresWithoutSearch(const TChoicePosition& position, const solver::Board& board,
                               TColumnScores& scores) {
  TColumnSet open = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (position.heights[c - 1] == kRowCount) {
      scores[c - 1] = kFullColumnScore;
      continue;
    }
    if (board.IsWinningColumn(c - 1)) {
      scores[c - 1] = solver::WinNowScore(board.Moves());
      continue;
    }
    const TChoicePosition after = position.After(c);
    if (const std::optional<int32_t> score =
            LookupScore(after.first, after.second, after.moveCount)) {
      scores[c - 1] = -*score;
    } else {
      open |= ColumnBit(c);
    }
  }
  return open;
}

// The mover's score of a column is at most the score of every position one stone back from the
// position after it (each of them could have played that stone, so its score is at least what the
// stone gives it): the position itself, and where the score book holds this ply but not the next,
// the positions that reach the same one by another of the mover's stones. Where one of those chose
// this stone, the bound is the column's score, and the solver has only to confirm it.
std::optional<int32_t> ScoreBoundFromParents(const TChoicePosition& position, int32_t column) {
  const TChoicePosition after = position.After(column);
  std::optional<int32_t> bound;
  for (int32_t d = 1; d <= kColumnCount; ++d) {
    const int32_t row = after.heights[d - 1];
    if (row == 0) continue;
    uint64_t first = after.first, second = after.second;
    uint64_t& mover = position.SecondMoves() ? second : first;
    const uint64_t top = uint64_t{1} << CellBit(d, row);
    if ((mover & top) == 0) continue;
    mover &= ~top;
    if (const std::optional<int32_t> score = LookupScore(first, second, position.moveCount)) {
      bound = bound ? std::min(*bound, *score) : *score;
    }
  }
  return bound;
}

}  // namespace

bool BookColumnScores(const TChoicePosition& position, TColumnScores& scores) {
  const solver::Board board = ToSolverBoard(position.first, position.second, position.moveCount);
  return ScoresWithoutSearch(position, board, scores) == 0;
}

TColumnSet BestScoredColumns(const TColumnScores& scores) {
  TColumnSet best = 0;
  int32_t bestScore = -kFullColumnScore;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t score = scores[c - 1];
    if (score == kFullColumnScore || score < bestScore) continue;
    if (score > bestScore) best = 0;
    bestScore = score;
    best |= ColumnBit(c);
  }
  return best;
}

TColumnScoreStats LastColumnScoreStats() {
  return Stats;
}

bool ScoreColumnsFor(const TRequestContext& context, const TChoicePosition& position,
                     TColumnScores& scores) {
  Stats = {};
  TColumnScores found{};
  const TColumnSet playable = PlayableColumns(position.heights);
  const solver::Board board = ToSolverBoard(position.first, position.second, position.moveCount);

  // Immediate wins and the score book.
  TColumnSet open = ScoresWithoutSearch(position, board, found);
  Stats.known = CountColumns[playable] - CountColumns[open];

  // The classes that cheap knowledge proves: a draw is a score of 0, a win or a loss halves the
  // range to search. The position's own value, and the scores of the positions one stone back from
  // each column's, bound the column from above.
  TColumnTask task{true, {}};
  task.known.fill(kUnknownScore);
  if (open != 0) {
    const TMoveClasses m =
        ClassifyMoves(position.first, position.second, position.heights, position.moveCount, open);
    const int32_t own = KnownPositionValue(position);
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (!HasColumn(open, c)) continue;
      solver::ScoreBounds& bounds = task.known[c - 1];
      if (HasColumn(m.win, c)) bounds.lower = 1;
      if (HasColumn(m.lose, c)) NarrowUpper(bounds, -1);
      if (own == kLoss) NarrowUpper(bounds, -1);
      if (own == kDraw) NarrowUpper(bounds, 0);
      if (const std::optional<int32_t> bound = ScoreBoundFromParents(position, c)) {
        NarrowUpper(bounds, *bound);
      }
      if (HasColumn(m.draw, c) || (bounds.lower == 0 && bounds.upper == 0)) {
        found[c - 1] = 0;
        open &= static_cast<TColumnSet>(~ColumnBit(c));
        ++Stats.drawn;
      }
    }
  }

  if (open != 0) {
    solver::TranspositionTable* const table = EngineSolverTable();
    if (table == nullptr) return false;
    const TColumnOrder order = SolvingOrder(*table, board, open);
    Stats.solved = order.count;
    const bool solved = kCellCount - position.moveCount <= kSolveHereEmptyCells
                            ? SolveHere(context, *table, board, order, task, found)
                            : SolveOnWorkers(context, *table, board, order, task, found);
    if (!solved) return false;
  }
  context.ThrowIfCancelled();
  StoreClasses(position, found);
  scores = found;
  return true;
}

}  // namespace zentu
