// The static evaluation: each rule on a position drawn for it, the tempo term, and the view of the
// player to move.
#include "engine/threats/static_evaluation.h"

#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

class StaticEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildDerivedLines(); }
};

double Evaluate(const TestPosition& p) {
  return StaticEvaluation(p.first, p.second, p.moveCount, p.heights);
}

// The first player threatens (4, 3), an odd row with nothing of the second player below it.
const TestPosition kOddThreatInRow3 = Picture({".......",  //
                                               ".......",  //
                                               ".......",  //
                                               "FFF....",  //
                                               "SFS....",  //
                                               "SSF...."},
                                              9);

TEST_F(StaticEvaluationTest, RulesOnDrawnPositions) {
  struct Case {
    const char* name;
    TestPosition position;
    double expected;
  };
  const Case cases[] = {
      {"an odd threat in row 3", kOddThreatInRow3, 0.99},
      // The same threat with a second-player threat right below it: neutralised; the second
      // player's even threat in one of seven open columns is what remains.
      {"neutralised from below",
       Picture({".......", ".......", ".......", "FFF....", "SFS.SSS", "SSF.FFF"}, 15), -1.0 / 7},
      // Two first-player threats on top of each other win, whatever the rest; the tempo term
      // shrinks from 0.0009 on the empty board to 0 on a full one.
      {"stacked threats, move 0",
       Picture({".......", ".......", ".......", "FFF....", "FFF....", "SSS...."}, 0),
       0.999 + 0.0009},
      {"stacked threats, move 42",
       Picture({".......", ".......", ".......", "FFF....", "FFF....", "SSS...."}, 42), 0.999},
      // A row-5 threat in an empty column does not count when the second player threatens row 2
      // of it; without that threat it counts, as the lowest odd threat in row 5.
      {"row 5 against row 2",
       Picture({".......", "FFF....", "FSF....", "SFS....", "SSS....", "FFS...."}, 15), -1.0 / 7},
      {"row 5 alone",
       Picture({".......", "FFF....", "FSF....", "SFS....", "SSF....", "FFS...."}, 15), 0.75},
      // The second player holds the only open column: exactly -1, read by the searches as a
      // proven loss of the first player.
      {"every open column countered",
       Picture({"SSS.SSS", "SSS.SSS", "SSS.SSS", "SSS.SSS", "SSS.SSS", "SSS.SSS"}, 36), -1.0},
      {"empty board", Parse(""), 0.0},
      {"full board", Parse(kFullDrawnBoard), 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Evaluate(c.position), c.expected) << c.name;
}

TEST_F(StaticEvaluationTest, ExactlyMinusOneInAGame) {
  // The position after a move that the heuristic search rates a proven loss from this alone.
  const TestPosition p = Parse("1756572571721234352572271653316166633");
  EXPECT_EQ(Evaluate(p), -1.0);
}

TEST_F(StaticEvaluationTest, MoverEvaluationTakesTheMoversView) {
  const TestPosition& p = kOddThreatInRow3;
  EXPECT_EQ(MoverEvaluation(p.first, p.second, 10, p.heights), 0.99);
  EXPECT_EQ(MoverEvaluation(p.second, p.first, 11, p.heights), -0.99);
}

}  // namespace
}  // namespace zentu
