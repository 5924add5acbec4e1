// Move classification: the result book, a book reply that already won, immediate threats on
// both sides, the transposition table one move ahead, and the write-back of winning columns.
#include "engine/choice/move_classification.h"

#include "engine/position/column_sets.h"
#include "engine/search/transposition_table.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

TColumnSet Columns(std::initializer_list<int32_t> columns) {
  TColumnSet set = 0;
  for (int32_t c : columns) set |= ColumnBit(c);
  return set;
}

TMoveClasses Classify(const TestPosition& p) {
  PruneDeadLines(p.first, p.second);
  return ClassifyMoves(p.first, p.second, p.heights, p.moveCount, PlayableColumns(p.heights));
}

void ExpectClasses(const char* moves, TColumnSet win, TColumnSet lose, TColumnSet draw,
                   TColumnSet open) {
  const TMoveClasses m = Classify(Parse(moves));
  EXPECT_EQ(m.win, win) << moves;
  EXPECT_EQ(m.lose, lose) << moves;
  EXPECT_EQ(m.draw, draw) << moves;
  EXPECT_EQ(m.open, open) << moves;
}

TEST(MoveClassification, ResultBookAndWriteBack) {
  ExpectClasses("", Columns({4}), Columns({1, 2, 6, 7}), Columns({3, 5}), 0);
  // The winning column is remembered as a loss of the position after it, valid at any depth.
  const TestPosition after = Parse("4");
  int8_t depth = 0, value = 0;
  uint8_t kind = 0;
  ASSERT_TRUE(ProbeTransposition(TranspositionIndex(after.Mover(), after.Opponent()), after.Mover(),
                                 after.Opponent(), 1, depth, kind, value));
  EXPECT_EQ(depth, -1);
  EXPECT_EQ(kind, kUpperBound);
  EXPECT_EQ(value, -1);
}

TEST(MoveClassification, LostToARecordedWinningReply) {
  // The book wins the parent position with column 5; the position after it is lost whatever
  // the mover plays.
  ExpectClasses("44444432655", 0, Columns({1, 2, 3, 5, 6, 7}), 0, 0);
}

TEST(MoveClassification, ImmediateThreats) {
  // The opponent threatens 2 and 6.
  ExpectClasses("33445", 0, kAllColumns, 0, 0);
  // The mover wins in 4 and 6, the opponent in 5: every other move loses, and blocking 5 wins
  // too, since two wins remain.
  ExpectClasses("72225172454545", Columns({4, 5, 6}), Columns({1, 2, 3, 7}), 0, 0);
  // The mover wins in 4 and 5, the opponent in 3; but blocking 3 lets the opponent win on top of
  // the block, so 3 loses like every other non-winning move.
  ExpectClasses("6547462414245", Columns({4, 5}), Columns({1, 2, 3, 6, 7}), 0, 0);
  // A full board has no move to classify.
  ExpectClasses(kFullDrawnBoard, 0, 0, 0, 0);
}

TEST(MoveClassification, TranspositionTableOneMoveAhead) {
  // Far beyond the books, and no threat on either side.
  const TestPosition p = Parse("676463262525411263");
  ASSERT_EQ(Classify(p).open, PlayableColumns(p.heights));
  const auto store = [&](int32_t column, int8_t depth, uint8_t kind, int8_t value) {
    const uint64_t moverAfter = p.Mover() | CellMask[column][p.heights[column - 1] + 1];
    WriteTransposition(TranspositionIndex(p.Opponent(), moverAfter), p.Opponent(), moverAfter,
                       p.moveCount + 1, depth, kind, value);
  };
  store(2, static_cast<int8_t>(41 - p.moveCount), kExactValue, 0);  // a draw to the end
  store(3, 5, kExactValue, 0);   // undecided within 5 moves: says nothing
  store(4, 7, kUpperBound, -1);  // the opponent loses after 4
  store(5, 7, kLowerBound, 1);   // the opponent wins after 5
  const TMoveClasses m = Classify(p);
  EXPECT_EQ(m.draw, Columns({2}));
  EXPECT_EQ(m.win, Columns({4}));
  EXPECT_EQ(m.lose, Columns({5}));
  EXPECT_EQ(m.open, Columns({1, 3, 6, 7}));
  // Made-up entries must not outlive the test: a never-written entry is all zero.
  for (int32_t column : {2, 3, 4, 5}) {
    const uint64_t moverAfter = p.Mover() | CellMask[column][p.heights[column - 1] + 1];
    WriteTransposition(TranspositionIndex(p.Opponent(), moverAfter), 0, 0, p.moveCount + 1, 0, 0,
                       0);
  }
}

}  // namespace
}  // namespace zentu
