// Position model: move strings, column sets, mirror images and the book key.
#include "engine/position/position.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/position/book_key.h"
#include "engine/position/column_sets.h"
#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

// The first, third, fifth and later odd moves belong to the first player. In "12233434454" these
// put stones on (1, 1), (2, 2), (3, 3) and finally (4, 4), which completes the diagonal.
TEST(ParseMoveString, AcceptsAndRefuses) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"", true},
      {"4", true},
      {"121212", true},
      {kFullDrawnBoard, true},
      {"1111111", false},      // seventh stone in column 1
      {"1212121", false},      // vertical four with the last move
      {"1122334", false},      // horizontal four with the last move
      {"12233434454", false},  // rising diagonal
      {"12121213", false},     // a four made before the last move
      {"1234567a", false},     // a character outside 1 to 7
      {"40", false},
      {"48", false},
      {"4 4", false},
      {"4444444444444444444444444444444444444444444", false},
  };
  for (const Case& c : cases) {
    // The boards start with a stray stone each, so a verdict that took in old contents instead of
    // the text alone could show up here.
    uint64_t first = 1, second = 2;
    THeights heights{};
    EXPECT_EQ(ParseMoveString(c.text, first, second, heights), c.accepted) << c.text;
  }
}

// The outputs are left uninitialised on purpose of the check: only the return value may be looked
// at here.
TEST(ParseMoveString, RefusesNull) {
  uint64_t first, second;
  THeights heights;
  EXPECT_FALSE(ParseMoveString(nullptr, first, second, heights));
}

TEST(ParseMoveString, BuildsBoardsAndHeightsFromACleanStart) {
  uint64_t first = ~uint64_t{0}, second = ~uint64_t{0};
  // Leftover heights of 6 would make every column look full and refuse "4452", so acceptance
  // already shows that they were reset.
  THeights heights{6, 6, 6, 6, 6, 6, 6};
  ASSERT_TRUE(ParseMoveString("4452", first, second, heights));
  EXPECT_EQ(first, CellMask[4][1] | CellMask[5][1]);
  EXPECT_EQ(second, CellMask[4][2] | CellMask[2][1]);
  // Heights are indexed from 0, so column 4 with its two stones is the fourth entry.
  EXPECT_EQ(heights, (THeights{0, 1, 0, 2, 1, 0, 0}));
  EXPECT_EQ(HeightsOfBoards(first | second), heights);
  EXPECT_EQ(StoneCount(heights), 4);

  // The outputs still hold the previous position, which must be cleared even when there is no move
  // to place.
  ASSERT_TRUE(ParseMoveString("", first, second, heights));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(heights, THeights{});
}

// A full board without a four is still a valid position. The two boards must split the 42 cells
// with no overlap, and no column stays playable.
TEST(ParseMoveString, FullBoardFillsEveryCell) {
  uint64_t first, second;
  THeights heights;
  ASSERT_TRUE(ParseMoveString(kFullDrawnBoard, first, second, heights));
  EXPECT_EQ(first | second, AllCells);
  EXPECT_EQ(first & second, 0u);
  EXPECT_EQ(PlayableColumns(heights), 0);
  EXPECT_EQ(HeightsOfBoards(AllCells), (THeights{6, 6, 6, 6, 6, 6, 6}));
}

// Column c is bit c of a set, so 0x22 means columns 1 and 5. SingleColumn needs an exact match: 3
// is column 1 plus the unused bit 0 and gives 0, just as a set of several columns does.
TEST(ColumnSets, LookupTables) {
  EXPECT_EQ(CountColumns[0], 0);
  EXPECT_EQ(CountColumns[1], 0);  // bit 0 is not a column
  EXPECT_EQ(CountColumns[255], 7);
  EXPECT_EQ(CountColumns[254], 7);
  EXPECT_EQ(CountColumns[0x22], 2);
  for (int32_t c = 1; c <= 7; ++c) EXPECT_EQ(SingleColumn[1 << c], c);
  for (int32_t set : {0, 1, 3, 6, 254, 255, 0x82}) EXPECT_EQ(SingleColumn[set], 0) << set;
}

TEST(ColumnSets, FromHeights) {
  EXPECT_EQ(PlayableColumns(THeights{}), kAllColumns);
  // Columns 2, 4, 5 and 6 are below height 6: 4 + 16 + 32 + 64 = 0x74.
  EXPECT_EQ(PlayableColumns(THeights{6, 0, 6, 5, 0, 0, 6}), 0x74);
  EXPECT_EQ(OddHeightColumns(THeights{1, 2, 3, 0, 5, 6, 1}), 0xAA);
  // The arguments are tried from left to right and the first non-zero set is returned whole; the
  // sets are not merged.
  EXPECT_EQ(FirstNonEmpty(0, 4, 8), 4);
  EXPECT_EQ(FirstNonEmpty(2, 4, 8), 2);
  EXPECT_EQ(FirstNonEmpty(0, 0, 0), 0);
}

TEST(MirrorBoard, ReflectsColumns) {
  for (int32_t r = 1; r <= 6; ++r) {
    for (int32_t c = 1; c <= 7; ++c) EXPECT_EQ(MirrorBoard(CellMask[c][r]), CellMask[8 - c][r]);
  }
  // Mirroring twice must restore any board, including patterns such as 0x123456789AB that are not
  // reachable positions.
  const uint64_t boards[] = {0, AllCells, 0x810204081, 0x123456789AB, 0x2AAAAAAAAAA};
  for (uint64_t board : boards) EXPECT_EQ(MirrorBoard(MirrorBoard(board)), board);
  EXPECT_EQ(MirrorBoard(0x4081020408), 0x4081020408u);  // column 4 stays
}

TEST(BookKey, CountsOtherStonesAboveOwnTop) {
  EXPECT_EQ(BookKey(0, 0), 0u);
  uint64_t first, second;
  THeights heights;
  ASSERT_TRUE(ParseMoveString("44", first, second, heights));
  // The low bits are the first board, here bit 3 for (4, 1). The one other stone above it in
  // column 4 is counted at bit 48.
  EXPECT_EQ(BookKey(first, second), 0x1000000000008u);
  // Column 1 holds only second-player stones: three of them above "no own stone" sit in bits 54-55.
  ASSERT_TRUE(ParseMoveString("414141", first, second, heights));
  // Three is the largest count a position without a four can need, since a fourth stacked stone
  // would win, so two bits per column are enough. Column 4 adds nothing because no other stone
  // lies above its own top.
  EXPECT_EQ(BookKey(first, second), first | (uint64_t{3} << 54));
}

TEST(TopStoneRows, HighestOwnStonePerColumn) {
  EXPECT_EQ(TopStoneRows(0), (std::array<int32_t, 7>{}));
  // The gap at (1, 2) does not matter: the highest stone decides, giving 3 for column 1, and 0
  // marks a column without own stones.
  const uint64_t board = CellMask[1][1] | CellMask[1][3] | CellMask[7][6] | CellMask[4][2];
  EXPECT_EQ(TopStoneRows(board), (std::array<int32_t, 7>{3, 0, 0, 2, 0, 0, 6}));
}

}  // namespace
}  // namespace zentu
