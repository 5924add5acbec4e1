// The books built into the engine: the opening positions every game starts from are known.
#include <gtest/gtest.h>

#include "engine/books/book_lookup.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"

namespace zentu {
namespace {

TColumnSet Columns(std::initializer_list<int32_t> columns) {
  TColumnSet set = 0;
  for (int32_t c : columns) set |= ColumnBit(c);
  return set;
}

TEST(CommittedBooks, KnowTheEmptyBoard) {
  TColumnSet win = 0, lose = 0, draw = 0;
  ASSERT_TRUE(LookupResult(0, 0, 0, win, lose, draw));
  EXPECT_EQ(win, Columns({4}));
  EXPECT_EQ(draw, Columns({3, 5}));
  EXPECT_EQ(lose, Columns({1, 2, 6, 7}));
  EXPECT_EQ(BookAnswer(0, 0, 0), Columns({4}));
}

// Playing second, the engine has an answer to every first move (positions stored once for a
// mirror pair are found either way); playing first, it knows that every reply to the centre
// opening loses.
TEST(CommittedBooks, AnswerEveryFirstMove) {
  for (const char* moves : {"1", "2", "3", "4", "5", "6", "7"}) {
    uint64_t first, second;
    THeights heights;
    ASSERT_TRUE(ParseMoveString(moves, first, second, heights));
    const TColumnSet answer = BookAnswer(first, second, 1);
    EXPECT_NE(answer, 0) << moves;
    EXPECT_EQ(answer & ~PlayableColumns(heights), 0) << moves;
  }
  uint64_t first, second;
  THeights heights;
  ASSERT_TRUE(ParseMoveString("4", first, second, heights));
  TColumnSet win = 0, lose = 0, draw = 0;
  ASSERT_TRUE(LookupResult(first, second, 1, win, lose, draw));
  EXPECT_EQ(lose, PlayableColumns(heights));
}

}  // namespace
}  // namespace zentu
