// Threat tests: completing four, immediate wins and blocks, own threats above a move.
#include "engine/threats/threat_tests.h"

#include <gtest/gtest.h>

#include "engine/position/position.h"
#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

class ThreatTests : public ::testing::Test {
 protected:
  void SetUp() override { BuildDerivedLines(); }
};

TEST_F(ThreatTests, CompletesFourByFamily) {
  const uint64_t row = Cells({{1, 1}, {2, 1}, {3, 1}});
  EXPECT_TRUE(CompletesFour(row, 4, 1));
  EXPECT_FALSE(CompletesFour(Cells({{5, 2}}), 4, 1));
  EXPECT_FALSE(CompletesFour(row, 5, 1));

  const uint64_t column = Cells({{5, 1}, {5, 2}, {5, 3}});
  EXPECT_TRUE(CompletesFour(column, 5, 4));
  EXPECT_FALSE(IsThreatCell(column, 5, 4));

  // Gap in the middle of a falling diagonal, and a horizontal four whose column-4 stone is present.
  EXPECT_TRUE(IsThreatCell(Cells({{1, 5}, {3, 3}, {4, 2}}), 2, 4));
  EXPECT_TRUE(IsThreatCell(Cells({{4, 3}, {5, 3}, {7, 3}}), 6, 3));
  EXPECT_FALSE(IsThreatCell(Cells({{5, 3}, {6, 3}, {7, 3}, {1, 3}}), 3, 3));
}

TEST_F(ThreatTests, WinningColumnsRespectsLimitAndFullColumns) {
  const uint64_t board = Cells({{3, 1}, {4, 1}, {5, 1}});
  const THeights heights{0, 0, 1, 1, 1, 0, 0};
  EXPECT_EQ(WinningColumns(board, heights, 1), ColumnBit(2));
  EXPECT_EQ(WinningColumns(board, heights, 2), ColumnBit(2) | ColumnBit(6));
  EXPECT_EQ(WinningColumns(board, heights, 7), ColumnBit(2) | ColumnBit(6));
  EXPECT_EQ(WinningColumns(board, heights, 0), ColumnBit(2) | ColumnBit(6));

  // Three in the top row; column 1 is full, so the four cannot be made there.
  const uint64_t top = Cells({{2, 6}, {3, 6}, {4, 6}});
  EXPECT_EQ(WinningColumns(top, THeights{6, 6, 6, 6, 5, 6, 6}, 7), ColumnBit(5));
  EXPECT_EQ(WinningColumns(top, THeights{6, 6, 6, 6, 6, 6, 6}, 7), 0);
}

TEST_F(ThreatTests, ImmediateThreatsPrefersTheMoversWins) {
  struct Case {
    const char* moves;
    uint8_t expected;
  };
  const Case cases[] = {
      {"", 0},
      {"4455", 0},
      {"445566", ColumnBit(3) | ColumnBit(7) | 1u},  // first to move wins at 3 or 7
      {"1414145", ColumnBit(4) | 1u},          // both can win: only the mover's (second's) column
      {"14141", ColumnBit(1)},                 // second must block column 1
      {"33445", ColumnBit(2) | ColumnBit(6)},  // first threatens two columns
  };
  for (const Case& c : cases) {
    uint64_t first, second;
    THeights heights;
    ASSERT_TRUE(ParseMoveString(c.moves, first, second, heights)) << c.moves;
    const int32_t moveCount = StoneCount(heights);
    EXPECT_EQ(AllImmediateThreats(first, second, moveCount, heights), c.expected) << c.moves;
  }
}

TEST_F(ThreatTests, KeepsOwnThreat) {
  const uint64_t own = Cells({{1, 2}, {2, 2}, {3, 2}});
  // A stone at (4, 1) invites the block on (4, 2).
  EXPECT_FALSE(KeepsOwnThreat(own, THeights{2, 2, 2, 0, 0, 0, 0}, 4));
  // ... unless the block opens another own threat at (4, 3).
  EXPECT_TRUE(
      KeepsOwnThreat(own | Cells({{1, 3}, {2, 3}, {3, 3}}), THeights{3, 3, 3, 0, 0, 0, 0}, 4));
  EXPECT_TRUE(KeepsOwnThreat(own, THeights{2, 2, 2, 0, 0, 0, 0}, 5));
  for (int32_t c = 1; c <= 7; ++c) {
    EXPECT_TRUE(KeepsOwnThreat(AllCells, THeights{5, 5, 5, 5, 5, 5, 5}, c));
  }
}

TEST_F(ThreatTests, ThreatAboveColumns) {
  const uint64_t board = Cells({{1, 2}, {2, 2}, {3, 2}, {5, 3}, {6, 4}, {7, 5}});
  // (4, 2) sits above an empty column 4; (4, 2) also completes (4,2)-(7,5) rising.
  EXPECT_EQ(ThreatAboveColumns(board, THeights{2, 2, 2, 0, 1, 1, 1}, kAllColumns), ColumnBit(4));
  EXPECT_EQ(ThreatAboveColumns(board, THeights{2, 2, 2, 0, 1, 1, 1}, ColumnBit(5)), 0);
  EXPECT_EQ(ThreatAboveColumns(board, THeights{2, 2, 2, 1, 1, 1, 1}, kAllColumns), 0);
}

}  // namespace
}  // namespace zentu
