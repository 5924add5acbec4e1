// The heuristic search: its screening of immediate wins and threats, the static evaluation at the
// leaves, proven results written to the transposition table, and the abort.
#include "engine/search/heuristic_search.h"

#include "engine/search/search_aborted.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/static_evaluation.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

class HeuristicSearchTest : public ::testing::Test {
 protected:
  void TearDown() override { AbortSearch = false; }

  double MoveValue(const TestPosition& p, int32_t column, int32_t depth) {
    PruneDeadLines(p.first, p.second);
    return HeuristicMoveValue(RequestContext(), p.Mover(), p.Opponent(), p.moveCount, column,
                              p.heights, depth, nodes_);
  }

  uint64_t nodes_ = 0;
};

TEST_F(HeuristicSearchTest, ProvenValues) {
  struct Case {
    const char* moves;
    int32_t column;
    int32_t depth;
    double expected;
  };
  const Case cases[] = {
      {"445566", 3, 5, 1.0},  // completes four
      {"445566", 1, 5, 1.0},  // declines the win but keeps two: they cannot both be blocked
      {"33445", 2, 3, -1.0},  // the opponent threatens 2 and 6: blocking one is not enough
      {"33445", 4, 3, -1.0},
      {"22534453367345357621264552273777114164116", 6, 1, 0.0},  // fills the board: a draw
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveValue(Parse(c.moves), c.column, c.depth), c.expected)
        << c.moves << " column " << c.column;
  }
}

TEST_F(HeuristicSearchTest, DepthOneScoresThePositionAfterTheMove) {
  const TestPosition p = Parse("4453");
  const TestPosition after = Parse("44532");
  const double value = MoveValue(p, 2, 1);
  EXPECT_EQ(nodes_, 1u);
  EXPECT_EQ(value,
            -MoverEvaluation(after.Mover(), after.Opponent(), after.moveCount, after.heights));
  EXPECT_GT(value, -1.0);
  EXPECT_LT(value, 1.0);
}

TEST_F(HeuristicSearchTest, EvaluationOfMinusOneIsStoredAsProven) {
  // After column 3 the static evaluation alone calls the position won for the second player.
  const TestPosition p = Parse("175657257172123435257227165331616663");
  const TestPosition after = Parse("1756572571721234352572271653316166633");
  EXPECT_EQ(MoveValue(p, 3, 1), -1.0);
  int8_t depth = 0, value = 0;
  uint8_t kind = 0;
  ASSERT_TRUE(ProbeTransposition(TranspositionIndex(after.Mover(), after.Opponent()), after.Mover(),
                                 after.Opponent(), after.moveCount, depth, kind, value));
  EXPECT_EQ(kind, kLowerBound);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(depth, 0);
}

TEST_F(HeuristicSearchTest, AbortRaisesAtTheFirstInteriorNode) {
  AbortSearch = true;
  EXPECT_THROW(MoveValue(Parse("4453"), 2, 3), SearchAborted);
  // Screened moves need no node and answer all the same.
  EXPECT_EQ(MoveValue(Parse("445566"), 3, 3), 1.0);
}

}  // namespace
}  // namespace zentu
