// Exact classification of open columns with the solver.
#include "engine/choice/open_column_solving.h"

#include <optional>

#include "engine/books/book_lookup.h"
#include "engine/books/score_book.h"
#include "engine/choice/column_solver_pool.h"
#include "engine/choice/usable_cpus.h"
#include "engine/position/column_sets.h"
#include "engine/search/engine_solver_table.h"
#include "engine/search/root_classification.h"
#include "engine/search/search_aborted.h"
#include "engine/search/solver/solver.h"
#include "engine/search/solver_position.h"
#include "engine/search/transposition_table.h"
#include "engine/search/value_conventions.h"

namespace zentu {

namespace {

// Centre first, the order of the reports when no solving is needed.
constexpr int32_t kReportOrder[kColumnCount] = {4, 3, 5, 2, 6, 1, 7};

// The best outcome among the classified columns; below kLoss when none is classified.
int32_t BestClassified(const TMoveClasses& m) {
  if (m.win != 0) return kWin;
  if (m.draw != 0) return kDraw;
  return m.lose != 0 ? kLoss : kLoss - 1;
}

// A cancel ends the request; the abort flag alone (a watchdog left it raised) ends the solving.
bool Stopped(const TRequestContext& context) {
  if (!context.Aborted()) return false;
  context.ThrowIfCancelled();
  return true;
}

TOpenColumnStats Stats;

}  // namespace

int32_t KnownPositionValue(const TChoicePosition& p) {
  const uint64_t mover = p.Mover();
  const uint64_t opponent = p.Opponent();
  int8_t depth = 0, value = 0;
  uint8_t kind = 0;
  if (ProbeTransposition(TranspositionIndex(mover, opponent), mover, opponent, p.moveCount, depth,
                         kind, value)) {
    const int32_t outcome = ProvenOutcome(kind, value, depth, p.moveCount);
    if (outcome != kUnproven) return outcome;
  }
  if (const std::optional<int32_t> score = LookupScore(p.first, p.second, p.moveCount)) {
    return OutcomeOfScore(*score);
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
    if (HasColumn(win, c)) return kLoss;
    if (HasColumn(draw, c)) return kDraw;
    if (HasColumn(lose, c)) return kWin;
  }
  return kUnproven;
}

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

TOpenColumnStats LastOpenColumnStats() {
  return Stats;
}

void SolveOpenColumns(const TRequestContext& context, const TChoicePosition& position,
                      TMoveClasses& m) {
  Stats = {};
  const TColumnSet playable = PlayableColumns(position.heights);
  m.open = playable & static_cast<TColumnSet>(~(m.win | m.lose | m.draw));
  if (m.open == 0) return;
  solver::TranspositionTable* const table = EngineSolverTable();
  if (table == nullptr) return;
  const solver::Board board = ToSolverBoard(position.first, position.second, position.moveCount);
  const int32_t known = KnownPositionValue(position);

  // Records a proven column: stored, reported, and taken out of the open ones.
  const auto classify = [&](int32_t c, int32_t value) {
    const TChoicePosition after = position.After(c);
    const TColumnSet bit = ColumnBit(c);
    m.open &= static_cast<TColumnSet>(~bit);
    TColumnSet& set = value == kWin ? m.win : (value == kLoss ? m.lose : m.draw);
    set |= bit;
    // The position after c, from the view of the player then to move.
    StoreSolvedPosition(after.first, after.second, after.moveCount, -value);
    ReportColumns(context, position.moveCount, m.win & bit, m.lose & bit, m.draw & bit);
  };

  if (known == kLoss) {
    // Every move of a lost position loses.
    for (const int32_t c : kReportOrder) {
      if (!HasColumn(m.open, c)) continue;
      if (Stopped(context)) return;
      classify(c, kLoss);
    }
    StoreClassifiedPosition(position, m);
    return;
  }
  if (known == kDraw) {
    // No move wins: after every column the opponent has at least a draw, which spares the
    // solver half the work of each drawing column.
    solver::Solver solver(*table);
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (!HasColumn(m.open, c)) continue;
      solver::Board next = board;
      next.Play(c - 1);
      solver.Remember(next, LeastScoreOf(kDraw), solver::kNoBound);
    }
  }

  // The last open column of a position whose value no other column reaches has that value.
  const auto lastFollows = [&] {
    return known != kUnproven && CountColumns[m.open] == 1 && BestClassified(m) < known;
  };
  if (Stopped(context)) return;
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
      if (!workers->NextProven(*context.abort, c, value)) {
        // Stopped by a cancel or the abort flag, or a solver lacked memory: the rest stays open.
        context.ThrowIfCancelled();
        return;
      }
      ++Stats.solved;
    }
    if (Stopped(context)) return;
    classify(c, value);
  }
  StoreClassifiedPosition(position, m);
}

void StoreClassifiedPosition(const TChoicePosition& position, const TMoveClasses& m) {
  const TColumnSet playable = PlayableColumns(position.heights);
  // A full board is a draw; "every move loses" would be false there, and no search needs it.
  if (playable == 0) return;
  if (m.lose == playable) {
    StoreSolvedPosition(position.first, position.second, position.moveCount, kLoss);
  } else if (m.win != 0) {
    StoreSolvedPosition(position.first, position.second, position.moveCount, kWin);
  } else if ((m.lose | m.draw) == playable) {
    StoreSolvedPosition(position.first, position.second, position.moveCount, kDraw);
  }
}

}  // namespace zentu
