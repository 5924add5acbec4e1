// The thinking mark: due half a second into a move request, gone when its worker ends, an ended
// request that a newer one replaced leaves the newer one's mark alone, and while it shows it
// pulses: every step of the clock asks for a frame and the loop does not sleep.
#include <gtest/gtest.h>

#include "model/game.h"

namespace tavik {
namespace {

// A move request's worker as the bridge runs it: running from its start until it ends.
void BeginMoveRequest(Game& game, int32_t player) {
  game.gameRecord.currentPlayer = player;
  game.StartEngineRequest(ChooseMoveRequest);  // no library: no worker, the serial is made
  game.gameRecord.shared->runningMoveRequest = game.Request().serial;
}

void EndMoveRequest(Game& game, uint32_t serial) {
  uint32_t expected = serial;
  game.gameRecord.shared->runningMoveRequest.compare_exchange_strong(expected, 0);
}

TEST(ThinkingTest, MarkFollowsTheRunningRequest) {
  Game game;
  game.Advance(1000);
  BeginMoveRequest(game, 2);
  uint32_t first = game.Request().serial;
  EXPECT_EQ(game.ThinkingMarkPlayer(), 0u);
  EXPECT_EQ(game.MillisecondsToNextChange(), kThinkingMarkDelayMs);
  game.Advance(1000 + kThinkingMarkDelayMs - 1);
  EXPECT_EQ(game.ThinkingMarkPlayer(), 0u);
  EXPECT_EQ(game.MillisecondsToNextChange(), 1u);
  game.Advance(1000 + kThinkingMarkDelayMs);
  EXPECT_EQ(game.ThinkingMarkPlayer(), 2u);

  // A newer request starts the wait again; the old one's end does not take its mark.
  BeginMoveRequest(game, 1);
  uint32_t second = game.Request().serial;
  EXPECT_NE(second, first);
  EndMoveRequest(game, first);
  game.Advance(1000 + 2 * kThinkingMarkDelayMs);
  EXPECT_EQ(game.ThinkingMarkPlayer(), 1u);
  EndMoveRequest(game, second);
  EXPECT_EQ(game.ThinkingMarkPlayer(), 0u);
  EXPECT_EQ(game.MillisecondsToNextChange(), kNothingDue);
}

TEST(ThinkingTest, ShownMarkAsksForEveryFrameAndKeepsTheLoopAwake) {
  Game game;
  game.Advance(1000);
  BeginMoveRequest(game, 2);
  game.Advance(1000 + kThinkingMarkDelayMs);
  ASSERT_EQ(game.ThinkingMarkPlayer(), 2u);
  for (uint32_t step = 1; step <= 5; ++step) {
    game.redrawNeeded = false;  // the frame drawn
    game.Advance(1000 + kThinkingMarkDelayMs + 16 * step);
    EXPECT_TRUE(game.redrawNeeded.load()) << "frame " << step << " of the pulse";
    EXPECT_EQ(game.MillisecondsToNextChange(), 0u) << "the loop must not sleep";
  }
  // Its end asks for one more frame, which takes it away; then nothing is due.
  EndMoveRequest(game, game.Request().serial);
  game.redrawNeeded = false;
  game.Advance(2000);
  EXPECT_TRUE(game.redrawNeeded.load());
  game.redrawNeeded = false;
  game.Advance(2016);
  EXPECT_FALSE(game.redrawNeeded.load());
  EXPECT_EQ(game.MillisecondsToNextChange(), kNothingDue);
}

}  // namespace
}  // namespace tavik
