// The columns that cheap knowledge leaves open, settled by the solver: each reported once with its
// true value, stored for the steps and requests that follow, and nothing false after a cancel.
// The truth comes from the engine's own exact search to the end of the game, code apart from the
// solver, after which the tables are emptied so that every request starts from nothing.
#include "engine/choice/open_column_solving.h"

#include <climits>
#include <optional>

#include "engine/choice/move_classification.h"
#include "engine/library/lifecycle.h"
#include "engine/position/column_sets.h"
#include "engine/search/root_classification.h"
#include "engine/search/transposition_table.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

// Off the books, with columns of every class among them, full columns in two, and most columns
// open to cheap knowledge.
constexpr const char* kOpenPositions[] = {
    "122435527534575161761",  // ply 21: wins, draws and losses, all seven open
    "137616613112365341",     // ply 18: column 1 full
    "713311533551231314755",  // ply 21: columns 1 and 3 full
    "47611556754127222",      // ply 17
};

using TValues = std::array<int32_t, kColumnCount>;

void ReloadEngine() {
  FinalizeLibrary();
  InitializeLibrary();
}

TestPosition Prepared(const char* moves) {
  TestPosition p = Parse(moves);
  PruneDeadLines(p.first, p.second);
  return p;
}

// The callback value of every column by exact searches to the end of the game; the engine is then
// reloaded with empty tables.
TValues ExactSearchValues(const char* moves) {
  const TestPosition p = Prepared(moves);
  const TEvaluationCallback callback = EvaluationCallback.exchange(nullptr);
  TColumnSet win = 0, lose = 0, draw = 0;
  ClassifyColumns(RequestContext(), p.first, p.second, p.moveCount, p.heights,
                  kMaxMoveCount - p.moveCount, INT32_MAX, INT32_MAX, win, lose, draw);
  EvaluationCallback = callback;
  ReloadEngine();
  const bool firstMoves = p.moveCount % 2 == 0;
  TValues values{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (p.heights[c - 1] == kRowCount) {
      values[c - 1] = 2;
    } else if (HasColumn(draw, c)) {
      values[c - 1] = -1;
    } else if (HasColumn(win, c)) {
      values[c - 1] = firstMoves ? 1 : -2;
    } else if (HasColumn(lose, c)) {
      values[c - 1] = firstMoves ? -2 : 1;
    }
  }
  return values;
}

TMoveClasses CheapClasses(const char* moves) {
  const TestPosition p = Prepared(moves);
  return ClassifyMoves(p.first, p.second, p.heights, p.moveCount, PlayableColumns(p.heights));
}

// A callback value as the mover's result: 1 wins, 0 draws, -1 loses.
int32_t MoverResult(int32_t value, int32_t moveCount) {
  if (value == -1) return 0;
  return (value == 1) == (moveCount % 2 == 0) ? 1 : -1;
}

// The position's value for the mover: its best column's result.
int32_t PositionValue(const TValues& values, int32_t moveCount) {
  int32_t best = -1;
  for (const int32_t value : values) {
    if (value != 2) best = std::max(best, MoverResult(value, moveCount));
  }
  return best;
}

bool KeepsTheValue(const TValues& values, int32_t moveCount, int32_t column) {
  return column >= 1 && column <= kColumnCount && values[column - 1] != 2 &&
         MoverResult(values[column - 1], moveCount) == PositionValue(values, moveCount);
}

std::array<int32_t, kColumnCount> ReportsPerColumn() {
  std::array<int32_t, kColumnCount> counts{};
  for (auto [column, value] : Reports) ++counts[column - 1];
  return counts;
}

using OpenColumnSolving = ReportingTest;

TEST_F(OpenColumnSolving, EvaluateReportsEveryColumnOnceWithItsTrueValueAndStoresIt) {
  for (const char* moves : kOpenPositions) {
    SCOPED_TRACE(moves);
    const TValues truth = ExactSearchValues(moves);
    ASSERT_GE(CountColumns[CheapClasses(moves).open], 4) << "cheap knowledge settles too much";
    Reports.clear();
    EvaluateUntilKnown(moves);
    EXPECT_EQ(FirstValues(), truth);
    EXPECT_EQ(ReportsPerColumn(), (std::array<int32_t, kColumnCount>{1, 1, 1, 1, 1, 1, 1}));

    // The next request finds every column in the table, and the position itself.
    EXPECT_EQ(CheapClasses(moves).open, 0);
    const TestPosition p = Parse(moves);
    int8_t depth = 0, value = 0;
    uint8_t kind = 0;
    ASSERT_TRUE(ProbeTransposition(TranspositionIndex(p.Mover(), p.Opponent()), p.Mover(),
                                   p.Opponent(), p.moveCount, depth, kind, value));
    EXPECT_EQ(value, PositionValue(truth, p.moveCount));
    Reports.clear();
    EvaluateUntilKnown(moves);
    EXPECT_EQ(FirstValues(), truth);
    ReloadEngine();
  }
}

TEST_F(OpenColumnSolving, ChooseMoveReportsTrueValuesAndKeepsTheGamesValue) {
  for (const char* moves : kOpenPositions) {
    SCOPED_TRACE(moves);
    const TValues truth = ExactSearchValues(moves);
    Reports.clear();
    const int32_t column = ChooseFor(moves);
    EXPECT_TRUE(KeepsTheValue(truth, Parse(moves).moveCount, column)) << column;
    EXPECT_EQ(FirstValues(), truth);
    ReloadEngine();
  }
}

TEST_F(OpenColumnSolving, PositionsOfKnownValueAreSolvedRight) {
  // After the evaluation of a position the table knows every position one move after it as won,
  // drawn or lost, which the solving of each of them uses.
  const std::string moves = kOpenPositions[0];
  std::vector<std::pair<std::string, TValues>> after;
  for (char c = '1'; c <= '7'; ++c)
    after.emplace_back(moves + c, ExactSearchValues((moves + c).c_str()));
  EvaluateUntilKnown(moves.c_str());
  for (const auto& [next, truth] : after) {
    SCOPED_TRACE(next);
    Reports.clear();
    EvaluateUntilKnown(next.c_str());
    EXPECT_EQ(FirstValues(), truth);
  }
  ReloadEngine();
}

// Ply-11 positions whose own value the score book gives (the positions after their columns lie
// beyond it), and whose strongest column alone reaches it: once the others are known, its value
// follows without solving.
constexpr const char* kLastFollowsPositions[] = {"45716337253", "27727213356", "65773436216"};

// Whether the value of the last column reported followed from the others: it alone is the best.
bool LastReportedFollows(const TValues& truth, int32_t moveCount) {
  const int32_t last = Reports.back().first;
  const int32_t best = PositionValue(truth, moveCount);
  int32_t reaching = 0;
  for (const int32_t value : truth) reaching += value != 2 && MoverResult(value, moveCount) == best;
  return reaching == 1 && MoverResult(truth[last - 1], moveCount) == best;
}

TEST_F(OpenColumnSolving, TheLastOpenColumnTakesThePositionsKnownValue) {
  for (const char* moves : kLastFollowsPositions) {
    SCOPED_TRACE(moves);
    ExpectNoBookAnswer(moves);
    const TValues truth = TrueColumnValues(moves);
    const int32_t moveCount = Parse(moves).moveCount;
    const int32_t open = CountColumns[CheapClasses(moves).open];
    for (const bool oneCpu : {true, false}) {
      // Every thread: one position is enough to catch a worker that has started the column.
      if (!oneCpu && moves != kLastFollowsPositions[0]) continue;
      SCOPED_TRACE(oneCpu ? "one thread" : "every thread");
      ReloadEngine();
      Reports.clear();
      {
        // On one thread the columns end in solving order, the strongest last.
        std::optional<OneCpu> confined;
        if (oneCpu) confined.emplace();
        EvaluateUntilKnown(moves);
      }
      EXPECT_EQ(FirstValues(), truth);
      const TOpenColumnStats stats = LastOpenColumnStats();
      const bool follows = LastReportedFollows(truth, moveCount);
      if (oneCpu) {
        EXPECT_TRUE(follows);
      }
      EXPECT_EQ(stats.followed, follows ? 1 : 0);
      EXPECT_EQ(stats.solved + stats.followed, open);
    }
    ReloadEngine();
  }
}

TEST_F(OpenColumnSolving, NoThreadStartsWhenEveryOpenValueFollows) {
  const char* moves = kLastFollowsPositions[0];
  const TValues truth = TrueColumnValues(moves);
  const TestPosition p = Prepared(moves);
  // Every column but the strongest already classified: that one follows from the position's
  // value.
  TMoveClasses m;
  int32_t best = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t result = MoverResult(truth[c - 1], p.moveCount);
    if (truth[c - 1] == 2) continue;
    if (best == 0 || result > MoverResult(truth[best - 1], p.moveCount)) best = c;
    TColumnSet& set = result > 0 ? m.win : (result < 0 ? m.lose : m.draw);
    set |= ColumnBit(c);
  }
  for (TColumnSet* set : {&m.win, &m.lose, &m.draw})
    *set &= static_cast<TColumnSet>(~ColumnBit(best));
  Reports.clear();
  SolveOpenColumns(RequestContext(), {p.first, p.second, p.heights, p.moveCount}, m);
  EXPECT_EQ(Reports, (std::vector<std::pair<int32_t, int32_t>>{{best, truth[best - 1]}}));
  const TOpenColumnStats stats = LastOpenColumnStats();
  EXPECT_EQ(stats.followed, 1);
  EXPECT_EQ(stats.solved, 0);
  EXPECT_EQ(stats.threads, 0);
  ReloadEngine();
}

// Cancels as Cancel does, from inside the callback, at the first column the solver proves.
size_t CancelAtReport = 0;
void CancelAtSolverReport(int32_t column, int32_t value) {
  RecordReport(column, value);
  if (Reports.size() == CancelAtReport) {
    CancelRequested = true;
    AbortSearch = true;
  }
}

TEST_F(OpenColumnSolving, ACancelWhileSolvingReportsNothingMoreAndStoresNothingFalse) {
  const char* moves = kOpenPositions[0];
  const TValues truth = ExactSearchValues(moves);
  const TMoveClasses cheap = CheapClasses(moves);
  const TestPosition p = Parse(moves);
  // Full columns, then the cheaply known ones, then the first one solved.
  CancelAtReport = static_cast<size_t>(
      CountColumns[static_cast<TColumnSet>(kAllColumns & ~PlayableColumns(p.heights))] +
      CountColumns[static_cast<TColumnSet>(cheap.win | cheap.lose | cheap.draw)] + 1);
  ASSERT_GE(CountColumns[cheap.open], 2);

  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "ChooseMove" : "Evaluate");
    Reports.clear();
    EvaluationCallback = &CancelAtSolverReport;
    EXPECT_THROW(choose ? static_cast<void>(ChooseFor(moves)) : EvaluateFor(moves), SearchAborted);
    CancelRequested = false;
    AbortSearch = false;
    EXPECT_EQ(Reports.size(), CancelAtReport);
    for (auto [column, value] : Reports) EXPECT_EQ(value, truth[column - 1]) << column;

    // What the cancelled request stored is true: evaluating again reports the truth.
    EvaluationCallback = &RecordReport;
    Reports.clear();
    EvaluateUntilKnown(moves);
    EXPECT_EQ(FirstValues(), truth);
    ReloadEngine();
  }
}

}  // namespace
}  // namespace zentu
