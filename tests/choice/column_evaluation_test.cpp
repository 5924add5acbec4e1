// The column evaluation: what is reported first and how, and what is stored without a callback.
#include "engine/search/transposition_table.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

using ColumnEvaluation = ReportingTest;

using TReports = std::vector<std::pair<int32_t, int32_t>>;

TReports FirstReports(size_t count) {
  EXPECT_GE(Reports.size(), count);
  return TReports(Reports.begin(), Reports.begin() + std::min(count, Reports.size()));
}

TEST_F(ColumnEvaluation, EmptyBoardIsReportedFromTheBookInColumnOrder) {
  EvaluateUntilKnown("");
  EXPECT_EQ(FirstReports(7),
            (TReports{{1, -2}, {2, -2}, {3, -1}, {4, 1}, {5, -1}, {6, -2}, {7, -2}}));
}

TEST_F(ColumnEvaluation, ValuesBelongToThePlayersNotToTheMover) {
  // The second player, to move, wins in 4; the first player threatens 6, so every other move
  // but 6 loses: a win for the first player, reported as 1.
  const char* moves = "43371161255177577245366422531";
  EvaluateFor(moves);
  EXPECT_EQ(FirstReports(6), (TReports{{1, 1}, {2, 1}, {3, 1}, {4, -2}, {5, 1}, {7, 1}}));
  EXPECT_EQ(FirstValues(), TrueColumnValues(moves));
}

TEST_F(ColumnEvaluation, FullColumnsComeFirst) {
  // Columns 1 to 5 are full.
  const char* moves = "2252576253462244111563365343671351441";
  EvaluateFor(moves);
  EXPECT_EQ(FirstReports(5), (TReports{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
  EXPECT_EQ(FirstValues(), TrueColumnValues(moves));
}

TEST_F(ColumnEvaluation, WithoutACallbackThePositionIsStillSolved) {
  EvaluationCallback = nullptr;
  const TestPosition p = Parse("2252576253462244111563365343671351441");
  EvaluateFor("2252576253462244111563365343671351441");
  int8_t depth = 0, value = 0;
  uint8_t kind = 0;
  ASSERT_TRUE(ProbeTransposition(TranspositionIndex(p.Mover(), p.Opponent()), p.Mover(),
                                 p.Opponent(), p.moveCount, depth, kind, value));
  EXPECT_EQ(kind, kUpperBound);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(depth, kMaxMoveCount - p.moveCount);
}

}  // namespace
}  // namespace zentu
