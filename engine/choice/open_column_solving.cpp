// Exact classification of open columns with the solver.
#include "engine/choice/open_column_solving.h"

#include "engine/library_state.h"
#include "engine/position/column_sets.h"
#include "engine/search/engine_solver_table.h"
#include "engine/search/root_classification.h"
#include "engine/search/search_aborted.h"
#include "engine/search/solver/solver.h"
#include "engine/search/solver_position.h"
#include "engine/search/transposition_table.h"

namespace zentu {

namespace {

constexpr int32_t kSolveOrder[kColumnCount] = {4, 3, 5, 2, 6, 1, 7};

// The mover's result of playing column (1 to 7, playable): 1 wins, 0 draws, -1 loses.
int32_t ColumnValue(solver::Solver& solver, const solver::Board& board, int32_t column) {
  if (board.IsWinningColumn(column - 1)) return 1;
  solver::Board next = board;
  next.Play(column - 1);
  return -solver.Value(next);
}

// A cancel ends the request; the abort flag alone (a watchdog left it raised) ends the solving.
bool Stopped() {
  if (!AbortSearch.load(std::memory_order_relaxed)) return false;
  if (CancelEvent().IsSet()) throw SearchAborted();
  return true;
}

}  // namespace

void SolveOpenColumns(const TChoicePosition& position, TMoveClasses& m) {
  const TColumnSet playable = PlayableColumns(position.heights);
  m.open = playable & static_cast<TColumnSet>(~(m.win | m.lose | m.draw));
  if (m.open == 0) return;
  solver::TranspositionTable* const table = EngineSolverTable();
  if (table == nullptr) return;
  solver::Solver solver(*table);
  solver.SetAbortFlag(&AbortSearch);
  const solver::Board board = ToSolverBoard(position.first, position.second, position.moveCount);

  for (const int32_t c : kSolveOrder) {
    if (!HasColumn(m.open, c)) continue;
    if (Stopped()) return;
    int32_t value;
    try {
      value = ColumnValue(solver, board, c);
    } catch (const solver::Aborted&) {
      if (CancelEvent().IsSet()) throw SearchAborted();
      return;
    }
    // The position after c, from the view of the player then to move.
    const TChoicePosition after = position.After(c);
    const TColumnSet bit = ColumnBit(c);
    m.open &= static_cast<TColumnSet>(~bit);
    if (value > 0) {
      m.win |= bit;
      StoreSolvedPosition(after.first, after.second, after.moveCount, kUpperBound, -1);
      ReportColumns(position.moveCount, bit, 0, 0);
    } else if (value < 0) {
      m.lose |= bit;
      StoreSolvedPosition(after.first, after.second, after.moveCount, kLowerBound, 1);
      ReportColumns(position.moveCount, 0, bit, 0);
    } else {
      m.draw |= bit;
      StoreSolvedPosition(after.first, after.second, after.moveCount, kExactValue, 0);
      ReportColumns(position.moveCount, 0, 0, bit);
    }
  }
  StoreClassifiedPosition(position, m);
}

void StoreClassifiedPosition(const TChoicePosition& position, const TMoveClasses& m) {
  const TColumnSet playable = PlayableColumns(position.heights);
  // A full board is a draw; "every move loses" would be false there, and no search needs it.
  if (playable == 0) return;
  if (m.lose == playable) {
    StoreSolvedPosition(position.first, position.second, position.moveCount, kUpperBound, -1);
  } else if (m.win != 0) {
    StoreSolvedPosition(position.first, position.second, position.moveCount, kLowerBound, 1);
  } else if ((m.lose | m.draw) == playable) {
    StoreSolvedPosition(position.first, position.second, position.moveCount, kExactValue, 0);
  }
}

}  // namespace zentu
