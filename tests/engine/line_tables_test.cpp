// Line tables: sizes, the listed masks, the pairs table and per-request pruning.
#include "engine/threats/line_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

// The element order and the length of the list are kept, so comparing the result with an expected
// vector also pins the order in which masks are stored, not just which masks exist.
template <typename List>
std::vector<uint64_t> Masks(const List& list) {
  return std::vector<uint64_t>(list.begin(), list.end());
}

// These base tables are read with no build call first, unlike the derived ones in the later tests.
// The tables are indexed from 1 as [column][row], while the expected arrays here are indexed from
// 0 and the diagonal one is by row first.
TEST(LineTables, SizesPerCell) {
  const int32_t horizontal[7] = {1, 2, 3, 4, 3, 2, 1};
  // An entry counts rising and falling lines together: cell (4, 3) lies on three of each, giving
  // the 6 in the third row.
  const int32_t diagonal[6][7] = {
      {1, 1, 1, 2, 1, 1, 1}, {1, 2, 3, 4, 3, 2, 1}, {1, 3, 5, 6, 5, 3, 1},
      {1, 3, 5, 6, 5, 3, 1}, {1, 2, 3, 4, 3, 2, 1}, {1, 1, 1, 2, 1, 1, 1},
  };
  // A line is listed under each of its four cells, so the sets remove the repeats and leave the
  // number of distinct lines on the board.
  std::set<uint64_t> horizontalLines, verticalLines, diagonalLines;
  for (int32_t c = 1; c <= 7; ++c) {
    for (int32_t r = 1; r <= 6; ++r) {
      EXPECT_EQ(HorizontalLines[c][r].count, horizontal[c - 1]) << c << "," << r;
      EXPECT_EQ(DiagonalLines[c][r].count, diagonal[r - 1][c - 1]) << c << "," << r;
      horizontalLines.insert(HorizontalLines[c][r].begin(), HorizontalLines[c][r].end());
      diagonalLines.insert(DiagonalLines[c][r].begin(), DiagonalLines[c][r].end());
      // A vertical line is stored once, under its top cell, and 0 means that no line ends there.
      // Rows 1 to 3 cannot top a four.
      if (VerticalLineTop[c][r] != 0) verticalLines.insert(VerticalLineTop[c][r]);
      EXPECT_EQ(VerticalLineTop[c][r] != 0, r >= 4);
    }
  }
  // Four starting columns in 6 rows give 24 horizontal lines, three top rows in 7 columns give 21
  // vertical ones, and 12 starting cells in each of two directions give 24 diagonals.
  EXPECT_EQ(horizontalLines.size(), 24u);
  EXPECT_EQ(verticalLines.size(), 21u);
  EXPECT_EQ(diagonalLines.size(), 24u);
}

// Bit (row - 1) * 7 + (column - 1) stands for a cell. So 0xF is columns 1 to 4 of the bottom row,
// and 0x204081 has bits 0, 7, 14 and 21, the lowest four cells of column 1.
TEST(LineTables, ListedMasks) {
  BuildDerivedLines();
  EXPECT_EQ(Masks(HorizontalLines[1][1]), std::vector<uint64_t>{0xF});
  // The "others" lists leave out the cell they are indexed by: 0xF without bit 0 is 0xE.
  EXPECT_EQ(Masks(HorizontalOthers[1][1]), std::vector<uint64_t>{0xE});
  EXPECT_EQ(VerticalLineTop[1][4], 0x204081u);
  EXPECT_EQ(ThreeBelow[1][4], 0x4081u);
  EXPECT_EQ(ThreeBelow[1][3], 0u);
  EXPECT_EQ(Masks(DiagonalLines[1][1]), std::vector<uint64_t>{0x1010101});
  // Through (4, 3): rising lines by lower-left end, then falling lines by upper-left end.
  EXPECT_EQ(Masks(DiagonalLines[4][3]), (std::vector<uint64_t>{
                                            Cells({{4, 3}, {5, 4}, {6, 5}, {7, 6}}),
                                            Cells({{3, 2}, {4, 3}, {5, 4}, {6, 5}}),
                                            Cells({{2, 1}, {3, 2}, {4, 3}, {5, 4}}),
                                            Cells({{3, 4}, {4, 3}, {5, 2}, {6, 1}}),
                                            Cells({{2, 5}, {3, 4}, {4, 3}, {5, 2}}),
                                            Cells({{1, 6}, {2, 5}, {3, 4}, {4, 3}}),
                                        }));
}

TEST(LineTables, CommonThreatsPairs) {
  BuildDerivedLines();
  EXPECT_EQ(Masks(CommonThreats[1][1][2][1]), std::vector<uint64_t>{0xD});
  EXPECT_EQ(Masks(CommonThreats[1][1][4][1]), std::vector<uint64_t>{0x7});
  // Columns 1 and 5 are four apart, so no line of four can hold both.
  EXPECT_EQ(CommonThreats[1][1][5][1].count, 0);
  EXPECT_EQ(Masks(CommonThreats[3][3][4][4]),
            (std::vector<uint64_t>{Cells({{3, 3}, {5, 5}, {6, 6}}), Cells({{2, 2}, {3, 3}, {5, 5}}),
                                   Cells({{1, 1}, {2, 2}, {3, 3}})}));
  // Only the vertical line topped by cell 2 is listed.
  EXPECT_EQ(Masks(CommonThreats[4][1][4][4]), std::vector<uint64_t>{0x20408});
  EXPECT_EQ(CommonThreats[4][4][4][1].count, 0);

  int32_t nonEmpty = 0;
  for (int32_t c1 = 1; c1 <= 7; ++c1) {
    for (int32_t r1 = 1; r1 <= 6; ++r1) {
      EXPECT_EQ(CommonThreats[c1][r1][c1][r1].count, 0);
      for (int32_t c2 = 1; c2 <= 7; ++c2) {
        for (int32_t r2 = 1; r2 <= 6; ++r2) {
          const TCommonMasks& list = CommonThreats[c1][r1][c2][r2];
          if (list.count > 0) ++nonEmpty;
          for (uint64_t m : list) {
            EXPECT_EQ(m & CellMask[c2][r2], 0u);
            EXPECT_NE(m & CellMask[c1][r1], 0u);
          }
        }
      }
    }
  }
  // Ordered pairs: 180 horizontal (15 pairs in each of 6 rows, both ways), 216 diagonal, and 63
  // vertical (21 top cells with three cells below each, one way only).
  EXPECT_EQ(nonEmpty, 459);
}

// No build call comes first, so the expected lists also depend on PruneDeadLines starting from
// full tables, whatever an earlier test left in these shared globals.
TEST(LineTables, PruningDropsLinesHoldingBothPlayers) {
  PruneDeadLines(CellMask[1][1], CellMask[2][1]);
  // Columns 1-4 hold both players; 2-5 holds only the second player's stone, 3-6 holds none.
  EXPECT_EQ(
      Masks(HorizontalOthers[3][1]),
      (std::vector<uint64_t>{Cells({{4, 1}, {5, 1}, {6, 1}}), Cells({{2, 1}, {4, 1}, {5, 1}})}));
  // The only line through these two cells is columns 1-4, so the pair loses its whole list.
  EXPECT_EQ(CommonThreats[1][1][4][1].count, 0);
  EXPECT_EQ(Masks(CommonThreats[2][1][5][1]),
            std::vector<uint64_t>{Cells({{2, 1}, {3, 1}, {4, 1}})});
}

TEST(LineTables, NextRequestRebuildsEverything) {
  BuildDerivedLines();
  const auto horizontal = HorizontalOthers;
  const auto diagonal = DiagonalOthers;
  const auto common = CommonThreats;
  // The two masks take alternate bits and together fill all 42 cells. Neighbours in a row are 1
  // bit apart and neighbours in a column 7, so they belong to different players.
  PruneDeadLines(0x15555555555, 0x2AAAAAAAAAA);  // stones everywhere: almost every line dies
  // With no stones nothing can be pruned, so the tables must match the copies taken after the
  // plain build.
  PruneDeadLines(0, 0);
  EXPECT_EQ(HorizontalOthers, horizontal);
  EXPECT_EQ(DiagonalOthers, diagonal);
  EXPECT_EQ(CommonThreats, common);
}

}  // namespace
}  // namespace zentu
