// Iterative deepening: an early proven win ends it, and the depth limit bounds it.
#include "engine/choice/deepening.h"

#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

TSearchRequest OpenRequest(const TestPosition& p) {
  PruneDeadLines(p.first, p.second);
  TSearchRequest request;
  request.position = {p.first, p.second, p.heights, p.moveCount};
  request.candidates = PlayableColumns(p.heights);
  request.deadline = std::chrono::steady_clock::now() + kHeuristicPhaseTime;
  return request;
}

TEST(Deepening, AWinProvenEarlyEndsTheDeepening) {
  // The second player, to move, wins with its third stone from now.
  const char* moves = "52753311433677442422121";
  const TSearchRequest request = OpenRequest(Parse(moves));
  TDeepening deepening(RequestContext(), request, request.candidates);
  const TColumnSet chosen = deepening.Run();
  EXPECT_LT(deepening.Depth(), 12);
  const auto truth = TrueColumnValues(moves);
  ASSERT_NE(chosen, 0);
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (HasColumn(chosen, c)) {
      EXPECT_EQ(truth[c - 1], -2) << c;
      EXPECT_EQ(deepening.Outcomes()[c - 1], 1) << c;
    }
  }
}

TEST(Deepening, StopsAtTheDepthLimit) {
  TSearchRequest request = OpenRequest(Parse("4453"));
  request.depthLimit = 5;
  TDeepening deepening(RequestContext(), request, request.candidates);
  EXPECT_NE(deepening.Run(), 0);
  // Depth 5 was reached but not searched.
  EXPECT_EQ(deepening.Depth(), 5);
}

}  // namespace
}  // namespace zentu
