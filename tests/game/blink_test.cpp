// Blink phases of a winning line, counted from the end of the game.
#include "render/blink.h"

#include <gtest/gtest.h>

#include "model/game_record.h"
#include "model/redraw.h"
#include "model/ticks.h"

namespace tavik {
namespace {

uint32_t now = 0;
uint32_t TestTicks() {
  return now;
}

class BlinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(TestTicks);
    InitialiseRecord();
    blinkOn = false;
  }
  void TearDown() override { SetTickSource(nullptr); }
};

TEST_F(BlinkTest, DarkForTheFirst300MsOfEvery900) {
  now = 0xfffffe00;  // the phases must survive the tick counter wrapping
  ASSERT_TRUE(ReplayMoveString("1212121"));
  const struct {
    uint32_t elapsed;
    bool on;
  } phases[] = {{0, true},   {299, true},  {300, false},  {899, false},
                {900, true}, {1199, true}, {1200, false}, {2700, true}};
  for (const auto& phase : phases) {
    now = gameRecord.gameOverTicks + phase.elapsed;
    bool before = blinkOn;
    redrawNeeded = false;
    UpdateBlink();
    EXPECT_EQ(blinkOn, phase.on) << phase.elapsed;
    // Crossing into another phase asks for a frame; staying in one does not.
    EXPECT_EQ(redrawNeeded.load(), before != phase.on) << phase.elapsed;
  }
}

TEST_F(BlinkTest, NoBlinkForADrawnBoardOrWhileClearing) {
  ASSERT_TRUE(ReplayMoveString("225344533673453576212645522737771141641166"));
  ASSERT_TRUE(gameRecord.gameOver);
  now = gameRecord.gameOverTicks;
  UpdateBlink();
  EXPECT_FALSE(blinkOn);

  InitialiseRecord();
  ASSERT_TRUE(ReplayMoveString("1212121"));
  now = gameRecord.gameOverTicks;
  UpdateBlink();
  ASSERT_TRUE(blinkOn);
  gameRecord.clearing = true;
  redrawNeeded = false;
  UpdateBlink();
  EXPECT_FALSE(blinkOn);
  EXPECT_FALSE(redrawNeeded.load());
}

}  // namespace
}  // namespace tavik
