// Root classification and the reporting of column values through the callback.
#include "engine/search/root_classification.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "engine/library/state.h"
#include "engine/position/column_sets.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/line_tables.h"
#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

using TReports = std::vector<std::pair<int32_t, int32_t>>;
// The callback is a plain function pointer without a context argument, so what it receives has to
// be collected in a global.
TReports Reports;

void Record(int32_t column, int32_t value) {
  Reports.emplace_back(column, value);
}

// The callback is global state too. Each test starts with an empty report list and an installed
// callback, and the callback is taken out afterwards so that later tests do not report into this
// list.
class RootClassification : public ::testing::Test {
 protected:
  void SetUp() override {
    Reports.clear();
    EvaluationCallback = &Record;
  }
  void TearDown() override { EvaluationCallback = nullptr; }

  // The line tables are pruned for this very position before the columns are classified, since
  // they are shared and may still fit another one. The default limits are too high to stop a
  // classification early.
  void Classify(const TestPosition& p, int32_t depth, int32_t maxWins = INT32_MAX,
                int32_t maxLosses = INT32_MAX) {
    PruneDeadLines(p.first, p.second);
    ClassifyColumns(RequestContext(), p.first, p.second, p.moveCount, p.heights, depth, maxWins,
                    maxLosses, wins_, losses_, draws_);
  }

  TColumnSet wins_ = 0, losses_ = 0, draws_ = 0;
};

// The first player holds columns 4 to 6 of the bottom row and is to move. Both winning columns are
// returned although maxWins is 1, so that limit does not cut immediate wins short.
TEST_F(RootClassification, ImmediateWinsNeedNoSearchAndNoReport) {
  const TestPosition p = Parse("445566");
  Classify(p, 5, 1);
  EXPECT_EQ(wins_, ColumnBit(3) | ColumnBit(7));
  EXPECT_EQ(losses_ | draws_, 0);
  EXPECT_TRUE(Reports.empty());
}

// The first player holds (3, 1), (4, 1) and (5, 1) and threatens both (2, 1) and (6, 1). One move
// cannot block both.
TEST_F(RootClassification, TwoOpponentThreatsLoseEverything) {
  const TestPosition p = Parse("33445");
  Classify(p, 3);
  EXPECT_EQ(losses_, kAllColumns);
  EXPECT_TRUE(Reports.empty());
  // The root itself is stored as lost.
  int8_t depth = 0, value = 0;
  uint8_t kind = 0;
  // Entries are keyed from the side to move, so the mover's stones, here the second player's, come
  // first in both the index and the probe.
  ASSERT_TRUE(ProbeTransposition(TranspositionIndex(p.Mover(), p.Opponent()), p.Mover(),
                                 p.Opponent(), p.moveCount, depth, kind, value));
  EXPECT_EQ(kind, kUpperBound);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(depth, 3);
}

TEST_F(RootClassification, OneOpponentThreatLeavesOnlyTheBlockToSearch) {
  // Second to move must block first's (3, 1).
  const TestPosition p = Parse("15254");
  PruneDeadLines(p.first, p.second);
  uint64_t leaves = 0;
  // Called directly because Classify does not pass on a leaf counter. At depth 1 the block settles
  // nothing, so column 3 stays out of all three sets.
  ClassifyColumns(RequestContext(), p.first, p.second, p.moveCount, p.heights, 1, INT32_MAX,
                  INT32_MAX, wins_, losses_, draws_, &leaves);
  EXPECT_EQ(losses_, kAllColumns & ~ColumnBit(3));
  EXPECT_EQ(wins_ | draws_, 0);
  EXPECT_EQ(leaves, 1u);  // one search of depth 1: column 3 alone
}

// With 34 stones placed, depth 42 - 34 = 8 reaches the full board. Unlike losses seen from
// immediate threats, a loss found by search is reported, hence exactly one report.
TEST_F(RootClassification, MaxLossesStopsAtTheFirstLoss) {
  // A lost position without immediate threats: every column loses, found one search at a time.
  const TestPosition p = Parse("3146762114467714356347741621375222");
  Classify(p, 42 - p.moveCount, INT32_MAX, 1);
  EXPECT_EQ(CountColumns[losses_], 1);
  EXPECT_EQ(wins_ | draws_, 0);
  EXPECT_EQ(Reports.size(), 1u);
}

TEST_F(RootClassification, FullDepthClassifiesEveryColumnAndStoresTheRoot) {
  const TestPosition p = Parse("23163416124767223154467471272416755633");
  Classify(p, 42 - p.moveCount);
  // Each playable column must land in some set, because a search to the last empty cell leaves no
  // result open.
  EXPECT_EQ(wins_ | losses_ | draws_, PlayableColumns(p.heights));
  EXPECT_EQ(wins_, 0);
  EXPECT_NE(draws_, 0);
  // The expected value is 0, so starting from 5 shows that the probe really wrote it. With no win
  // and at least one draw, the root is an exact draw.
  int8_t depth = 0, value = 5;
  uint8_t kind = 9;
  ASSERT_TRUE(ProbeTransposition(TranspositionIndex(p.Mover(), p.Opponent()), p.Mover(),
                                 p.Opponent(), p.moveCount, depth, kind, value));
  EXPECT_EQ(kind, kExactValue);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(depth, 42 - p.moveCount);
}

// The flag is global and is set before the call, so no column gets a result even though this
// position has losses to find. It is lowered again before the checks, or later searches would stop
// as well.
TEST_F(RootClassification, AbortBetweenColumnsStopsQuietly) {
  const TestPosition p = Parse("3146762114467714356347741621375222");
  AbortSearch = true;
  Classify(p, 42 - p.moveCount);
  AbortSearch = false;
  EXPECT_EQ(wins_ | losses_ | draws_, 0);
  EXPECT_TRUE(Reports.empty());
}

// The parity of the move count tells who is to move: even is the first player, odd the second.
// First-player wins are reported as 1, second-player wins as -2 and draws as -1, in column order
// and not grouped by set.
TEST_F(RootClassification, ReportsFromTheFirstPlayersView) {
  const TColumnSet wins = ColumnBit(2), losses = ColumnBit(5) | ColumnBit(7), draws = ColumnBit(4);
  ReportColumns(RequestContext(), 6, wins, losses, draws);
  EXPECT_EQ(Reports, (TReports{{2, 1}, {4, -1}, {5, -2}, {7, -2}}));
  Reports.clear();
  ReportColumns(RequestContext(), 7, wins, losses,
                draws);  // second to move: its wins are second-player wins
  EXPECT_EQ(Reports, (TReports{{2, -2}, {4, -1}, {5, 1}, {7, 1}}));
  Reports.clear();
  ReportColumns(RequestContext(), 7, 0, 0, 0);
  // The argument is the set of playable columns; those missing from it, 1 and 6, are reported as
  // 2. The call before it with three empty sets must add nothing.
  ReportUnavailableColumns(RequestContext(), kAllColumns & ~ColumnBit(1) & ~ColumnBit(6));
  EXPECT_EQ(Reports, (TReports{{1, 2}, {6, 2}}));
  Reports.clear();
  // Without a callback both functions must return quietly, even though an empty playable set would
  // otherwise report all seven columns.
  EvaluationCallback = nullptr;
  ReportColumns(RequestContext(), 6, wins, losses, draws);
  ReportUnavailableColumns(RequestContext(), 0);
  EXPECT_TRUE(Reports.empty());
}

}  // namespace
}  // namespace zentu
