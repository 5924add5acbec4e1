// Blink phases of a winning line, counted from the end of the game, on the game's own clock.
#include <gtest/gtest.h>

#include "model/game.h"

namespace tavik {
namespace {

TEST(BlinkTest, DarkForTheFirst300MsOfEvery900) {
  Game game;
  game.gameRecord.mode = TwoPlayers;  // a finished game stays on the board
  uint32_t end = 0xfffffe00;          // the phases must survive the tick counter wrapping
  game.Advance(end);
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  ASSERT_EQ(game.gameRecord.gameOverTicks, end);
  const struct {
    uint32_t elapsed;
    bool on;
  } phases[] = {{0, true},   {299, true},  {300, false},  {899, false},
                {900, true}, {1199, true}, {1200, false}, {2700, true}};
  bool before = false;
  for (const auto& phase : phases) {
    game.redrawNeeded = false;
    game.Advance(end + phase.elapsed);
    EXPECT_EQ(game.BlinkOn(), phase.on) << phase.elapsed;
    // Crossing into another phase asks for a frame; staying in one does not.
    EXPECT_EQ(game.redrawNeeded.load(), before != phase.on) << phase.elapsed;
    before = phase.on;
  }
}

TEST(BlinkTest, NoBlinkForADrawnBoardOrWhileClearing) {
  Game game;
  game.gameRecord.mode = TwoPlayers;
  game.Advance(1000);
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("225344533673453576212645522737771141641166"));
  ASSERT_TRUE(game.gameRecord.gameOver);
  EXPECT_FALSE(game.BlinkOn());

  game.gameRecord.Initialise();
  game.gameRecord.mode = TwoPlayers;
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  ASSERT_TRUE(game.BlinkOn());
  game.gameRecord.clearing = true;
  EXPECT_FALSE(game.BlinkOn());
}

}  // namespace
}  // namespace tavik
