// The tie-breaks on small sets, and the reply table without search.
#include "engine/choice/tie_breaks.h"

#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

TColumnSet Columns(std::initializer_list<int32_t> columns) {
  TColumnSet set = 0;
  for (int32_t c : columns) set |= ColumnBit(c);
  return set;
}

TChoicePosition ChoicePosition(const TestPosition& p) {
  return {p.first, p.second, p.heights, p.moveCount};
}

TEST(TieBreaks, BestByOutcome) {
  const TColumnOutcomes outcomes{-1, 0, 1, 1, -1, 0, -1};
  EXPECT_EQ(BestByOutcome(0, outcomes), 0);
  EXPECT_EQ(BestByOutcome(Columns({1, 5, 7}), outcomes), Columns({1, 5, 7}));
  EXPECT_EQ(BestByOutcome(Columns({1, 2, 6}), outcomes), Columns({2, 6}));
  EXPECT_EQ(BestByOutcome(kAllColumns, outcomes), Columns({3, 4}));
}

TEST(TieBreaks, PickByEffortComparesCubeRoots) {
  EXPECT_EQ(EffortMagnitude(0), 0u);
  EXPECT_EQ(EffortMagnitude(1), 1u);
  EXPECT_EQ(EffortMagnitude(30), 3u);
  EXPECT_EQ(EffortMagnitude(40), 3u);
  EXPECT_EQ(EffortMagnitude(UINT64_MAX), 2642245u);

  const TColumnEfforts efforts{0, 1, 30, 40, 0, 0, 0};
  EXPECT_EQ(PickByEffort(0, efforts, TEffortPick::kFewest), 0);
  EXPECT_EQ(PickByEffort(0, efforts, TEffortPick::kMost), 0);
  EXPECT_EQ(PickByEffort(Columns({1, 2, 3}), efforts, TEffortPick::kFewest), Columns({1}));
  EXPECT_EQ(PickByEffort(Columns({1, 2, 3}), efforts, TEffortPick::kMost), Columns({3}));
  EXPECT_EQ(PickByEffort(Columns({2, 3, 4}), efforts, TEffortPick::kMost), Columns({3, 4}));
  EXPECT_EQ(PickByEffort(Columns({1, 5}), efforts, TEffortPick::kMost), Columns({1, 5}));
}

TEST(TieBreaks, PickByReplyTable) {
  TColumnTable table{};
  table[0] = {Columns({1, 2, 3}), 0, 0, 0};                        // three losing replies
  table[1] = {Columns({1, 2, 3}), Columns({4}), 0, 0};             // three, and one winning reply
  table[2] = {Columns({1}), 0, 0, 0};                              // one
  table[3] = {Columns({5, 6, 7}), 0, Columns({1}), Columns({2})};  // three, like column 1
  EXPECT_EQ(PickByReplyTable(Columns({1, 2, 3, 4}), table), Columns({1, 4}));
  EXPECT_EQ(PickByReplyTable(Columns({2, 3}), table), Columns({2}));
  // A record no better than the start (nothing lost, everything won) still counts.
  table[4] = {0, kAllColumns, 0, 0};
  EXPECT_EQ(PickByReplyTable(Columns({5}), table), Columns({5}));
}

TEST(TieBreaks, ThreatsAboveTheMove) {
  BuildDerivedLines();
  // The first player (to move) threatens (4, 3); column 4 holds one stone.
  const TChoicePosition p = ChoicePosition(Picture({".......",  //
                                                    ".......",  //
                                                    ".......",  //
                                                    "FFF....",  //
                                                    "SFS....",  //
                                                    "SSFS..."},
                                                   10));
  // A stone in 4 would let the opponent block on top of it.
  EXPECT_EQ(AvoidFillingUnderOwnThreat(p, Columns({4, 5})), Columns({5}));
  EXPECT_EQ(AvoidFillingUnderOwnThreat(p, Columns({4})), Columns({4}));
  // Three rows above the top of column 4 lies nothing; with an empty column 4 it would.
  EXPECT_EQ(PreferThreatTwoAbove(p, Columns({4, 5})), Columns({4, 5}));
  TChoicePosition empty4 = p;
  empty4.first &= ~CellMask[4][1];
  empty4.second &= ~CellMask[4][1];
  empty4.heights[3] = 0;
  EXPECT_EQ(PreferThreatTwoAbove(empty4, Columns({4, 5})), Columns({4}));
}

TEST(TieBreaks, ColumnTableWithoutSearchFillsOnlyItsColumns) {
  TColumnTable table;
  BuildColumnTable(table, 0, 0, Columns({3, 4}));
  // After the centre the second player loses with every move; the result book knows it.
  EXPECT_EQ(table[3].lose, kAllColumns);
  EXPECT_EQ(table[3].win | table[3].draw | table[3].open, 0);
  EXPECT_NE(table[2].lose | table[2].win | table[2].draw | table[2].open, 0);
  for (int32_t c : {1, 2, 5, 6, 7}) {
    const TColumnRecord& r = table[c - 1];
    EXPECT_EQ(r.lose | r.win | r.draw | r.open, 0) << c;
  }
  BuildColumnTable(table, 0, 0, Columns({4}));
  EXPECT_TRUE(AllOpenEmpty(table));
}

}  // namespace
}  // namespace zentu
