// Exact classification of open columns with the solver.
#include "engine/choice/open_column_solving.h"

#include <optional>

#include "engine/books/book_lookup.h"
#include "engine/choice/column_solver_pool.h"
#include "engine/choice/usable_cpus.h"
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

// Centre first, the order of the reports when no solving is needed.
constexpr int32_t kReportOrder[kColumnCount] = {4, 3, 5, 2, 6, 1, 7};

constexpr int32_t kUnknown = 2;

// The position's value for the mover (1 wins, 0 draws, -1 loses) when stored knowledge has it: the
// transposition table's entry for the position, or the result book's record of the position one
// stone before it, whose class of that stone's column is this position's value; else kUnknown.
int32_t KnownValue(const TChoicePosition& p) {
  const uint64_t mover = p.Mover();
  const uint64_t opponent = p.Opponent();
  int8_t depth = 0, value = 0;
  uint8_t kind = 0;
  if (ProbeTransposition(TranspositionIndex(mover, opponent), mover, opponent, p.moveCount, depth,
                         kind, value)) {
    if ((kind == kUpperBound || kind == kExactValue) && value == -1) return -1;
    if ((kind == kLowerBound || kind == kExactValue) && value == 1) return 1;
    if (kind == kExactValue && value == 0 && depth + p.moveCount == kMaxMoveCount) return 0;
  }
  uint64_t first = p.first;
  uint64_t second = p.second;
  // The stones of the player who moved last.
  uint64_t& last = p.SecondMoves() ? first : second;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t h = p.heights[c - 1];
    if (h == 0 || (last & CellMask[c][h]) == 0) continue;
    last &= NotCellMask[c][h];
    TColumnSet win = 0, lose = 0, draw = 0;
    const bool found = LookupResult(first, second, p.moveCount - 1, win, lose, draw);
    last |= CellMask[c][h];
    if (!found) continue;
    if (HasColumn(win, c)) return -1;
    if (HasColumn(draw, c)) return 0;
    if (HasColumn(lose, c)) return 1;
  }
  return kUnknown;
}

// The best result among the classified columns: 1, 0, -1, or -2 when none is classified.
int32_t BestClassified(const TMoveClasses& m) {
  if (m.win != 0) return 1;
  if (m.draw != 0) return 0;
  return m.lose != 0 ? -1 : -2;
}

// A cancel ends the request; the abort flag alone (a watchdog left it raised) ends the solving.
bool Stopped() {
  if (!AbortSearch.load(std::memory_order_relaxed)) return false;
  ThrowIfCancelled();
  return true;
}

// The open columns weakest first: the reverse of the solver's own move order. Refuting the weak
// moves first fills the shared table with what the strong ones need; measured, it costs fewer
// nodes in all than the centre first or the solver's order.
TColumnOrder SolvingOrder(solver::TranspositionTable& table, const solver::Board& board,
                          TColumnSet open) {
  int ordered[solver::kWidth];
  const int count = solver::Solver(table).OrderedColumns(board, ordered);
  TColumnOrder order;
  for (int i = count - 1; i >= 0; --i) {
    if (HasColumn(open, ordered[i] + 1)) order.columns[order.count++] = ordered[i] + 1;
  }
  return order;
}

TOpenColumnStats Stats;

}  // namespace

TOpenColumnStats LastOpenColumnStats() {
  return Stats;
}

void SolveOpenColumns(const TChoicePosition& position, TMoveClasses& m) {
  Stats = {};
  const TColumnSet playable = PlayableColumns(position.heights);
  m.open = playable & static_cast<TColumnSet>(~(m.win | m.lose | m.draw));
  if (m.open == 0) return;
  solver::TranspositionTable* const table = EngineSolverTable();
  if (table == nullptr) return;
  const solver::Board board = ToSolverBoard(position.first, position.second, position.moveCount);
  const int32_t known = KnownValue(position);

  // Records a proven column: stored, reported, and taken out of the open ones.
  const auto classify = [&](int32_t c, int32_t value) {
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
  };

  if (known == -1) {
    // Every move of a lost position loses.
    for (const int32_t c : kReportOrder) {
      if (!HasColumn(m.open, c)) continue;
      if (Stopped()) return;
      classify(c, -1);
    }
    StoreClassifiedPosition(position, m);
    return;
  }
  if (known == 0) {
    // No move wins: after every column the opponent has at least a draw, which spares the
    // solver half the work of each drawing column.
    solver::Solver solver(*table);
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (!HasColumn(m.open, c)) continue;
      solver::Board next = board;
      next.Play(c - 1);
      solver.Remember(next, 0, solver::kNoBound);
    }
  }

  // The last open column of a position whose value no other column reaches has that value.
  const auto lastFollows = [&] {
    return known != kUnknown && CountColumns[m.open] == 1 && BestClassified(m) < known;
  };
  if (Stopped()) return;
  // Started only when some value does not follow.
  std::optional<ColumnSolverPool> workers;
  while (m.open != 0) {
    int32_t c = 0, value = 0;
    if (lastFollows()) {
      c = SingleColumn[m.open];
      value = known;
      if (workers) workers->Withdraw(c);
      ++Stats.followed;
    } else {
      if (!workers) {
        workers.emplace(*table, board, SolvingOrder(*table, board, m.open), UsableCpuCount());
        Stats.threads = workers->Threads();
      }
      if (!workers->NextProven(AbortSearch, c, value)) {
        // Stopped by a cancel or the abort flag, or a solver lacked memory: the rest stays open.
        ThrowIfCancelled();
        return;
      }
      ++Stats.solved;
    }
    if (Stopped()) return;
    classify(c, value);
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
