// Transposition table: the index, key order and probe/write round trips.
#include "engine/search/transposition_table.h"

#include <gtest/gtest.h>

#include "engine/search/value_conventions.h"
#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

TEST(TranspositionTable, Index) {
  EXPECT_EQ(TranspositionIndex(0, 0), 145808u);
  EXPECT_EQ(TranspositionIndex(0, 8), 113661u);  // after the single move 4, second to move
  for (uint64_t key : {uint64_t{0}, uint64_t{1}, AllCells, uint64_t{0x123456789AB}}) {
    EXPECT_LE(TranspositionIndex(key, ~key & AllCells), TranspositionMask);
  }
}

TEST(TranspositionTable, AddingAStoneChangesTheHashByTheCellHash) {
  const TestPosition positions[] = {Parse(""), Parse("4453"),
                                    Parse("2252576253462244111563365343671351441")};
  for (const TestPosition& p : positions) {
    for (int32_t c = 1; c <= 7; ++c) {
      const int32_t row = p.heights[c - 1] + 1;
      if (row > 6) continue;
      EXPECT_EQ(TranspositionHash(p.first, p.second | CellMask[c][row]),
                TranspositionHash(p.first, p.second) ^ CellHash[c][row]);
    }
  }
}

TEST(TranspositionTable, FortyThreeTablesOfTheFullSize) {
  ASSERT_TRUE(TranspositionTablesExist());
  EXPECT_EQ(TranspositionMask, 0x7FFFFu);
  for (int32_t n = 0; n < kTranspositionTableCount; ++n) ASSERT_NE(TranspositionTables[n], nullptr);
  for (int32_t n = 1; n < kTranspositionTableCount; ++n) {
    EXPECT_EQ(TranspositionTables[n] - TranspositionTables[n - 1], 524288);
  }
  // The last entry of the last table is addressable (writes it and puts the zeros back).
  WriteTransposition(TranspositionMask, 1, 2, 42, 3, kExactValue, 0);
  const uint64_t key2 = TranspositionTables[42][TranspositionMask].key2;  // packed: copy out first
  EXPECT_EQ(key2, 2u);
  WriteTransposition(TranspositionMask, 0, 0, 42, 0, 0, 0);
}

TEST(TranspositionTable, SolvedPositionIsFiledUnderTheMoverFirst) {
  const TestPosition p = Parse("4");
  StoreSolvedPosition(p.first, p.second, p.moveCount, kDraw);
  int8_t depth = 0, value = 5;
  uint8_t kind = 9;
  ASSERT_TRUE(ProbeTransposition(113661, 0, 8, 1, depth, kind, value));
  EXPECT_EQ(depth, 41);
  EXPECT_EQ(kind, kExactValue);
  EXPECT_EQ(value, 0);
  // Keys the other way round (or another stone count) find nothing and leave the outputs alone.
  EXPECT_FALSE(ProbeTransposition(TranspositionIndex(8, 0), 8, 0, 1, depth, kind, value));
  EXPECT_FALSE(ProbeTransposition(113661, 0, 8, 2, depth, kind, value));
  EXPECT_EQ(depth, 41);
  WriteTransposition(113661, 0, 0, 1, 0, 0, 0);
}

}  // namespace
}  // namespace zentu
