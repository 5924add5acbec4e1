// Event handling of the main loop with real SDL events (dummy video driver): size changes reach
// the layout, finished games are cleared after their pause, cleared boards start a new game, the
// loop's sleep ends when the next change is due, and an open menu stops the game's clock.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "help/command_menu.h"
#include "model/game.h"
#include "model/game_record.h"
#include "model/redraw.h"
#include "play_fixture.h"
#include "render/layout.h"
#include "shell/ticks.h"

namespace tavik {
namespace {

uint32_t now = 0;
uint32_t TestTicks() {
  return now;
}

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SetTickSource(TestTicks);
    game.Reset();
    game.pendingDrops.clear();
    layout = StartLayout();
    layoutChanged = false;
    game.redrawNeeded = false;
  }
  void TearDown() override {
    if (MenuOpen()) CloseMenu();
    game.HoldGame(false, CurrentTicks());
    SettleEngine();  // a new game may have started an engine request
    SetTickSource(nullptr);
    layout = StartLayout();
    game.pendingDrops.clear();
    SDL_Quit();
  }

  static void PushWindowEvent(uint8_t kind, int w = 0, int h = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = w;
    event.window.data2 = h;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
};

TEST_F(MainLoopTest, ResizeReachesTheLayoutAndKeepsTheTextRebuildPending) {
  // One resize arrives as two events; the second finds the size already set.
  PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 800, 600);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
  HandleEvents();
  EXPECT_EQ(layout.windowWidth, 800);
  EXPECT_EQ(layout.windowHeight, 600);
  EXPECT_EQ(layout.previousWidth, 1920);
  EXPECT_TRUE(layoutChanged);
  EXPECT_TRUE(game.redrawNeeded.load());
}

TEST_F(MainLoopTest, WindowShownRestoredOrExposedRedraws) {
  for (uint8_t kind : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_EXPOSED}) {
    game.redrawNeeded = false;
    PushWindowEvent(kind);
    HandleEvents();
    EXPECT_TRUE(game.redrawNeeded.load()) << int(kind);
  }
  game.redrawNeeded = false;
  PushWindowEvent(SDL_WINDOWEVENT_MOVED, 10, 10);
  HandleEvents();
  EXPECT_FALSE(game.redrawNeeded.load());
}

TEST_F(MainLoopTest, FinishedGameIsClearedAfterItsPauseExceptBetweenTwoPeople) {
  const struct {
    uint32_t mode;
    uint32_t after;
    bool clearing;
  } cases[] = {
      {VersusComputer, 2500, false},
      {VersusComputer, 2501, true},
      {Demo, 2501, true},
      {TwoPlayers, 60000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " after " << c.after);
    game.Reset();
    game.pendingDrops.clear();
    game.gameRecord.mode = c.mode;
    now = 100;
    AdvanceGame();
    ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
    now += c.after;
    HandleEvents();
    EXPECT_EQ(game.gameRecord.clearing, c.clearing);
    EXPECT_EQ(game.pendingDrops.size(), c.clearing ? 7u : 0u);
  }
}

TEST_F(MainLoopTest, ClearedBoardStartsTheNextGameOnceItsDiscsAreGone) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  now = game.gameRecord.gameOverTicks + 3000;
  HandleEvents();
  ASSERT_TRUE(game.gameRecord.clearing);
  HandleEvents();  // discs still falling
  EXPECT_TRUE(game.gameRecord.clearing);
  game.pendingDrops.clear();
  HandleEvents();
  EXPECT_FALSE(game.gameRecord.clearing);
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_EQ(game.gameRecord.earlierGames, std::vector<std::string>{"1212121"});
}

TEST_F(MainLoopTest, SleepEndsWhenTheNextBlinkOrTheClearingIsDue) {
  const struct {
    const char* moves;
    uint32_t mode;
    uint32_t after;  // since the end of the game
    uint32_t due;
  } cases[] = {
      {"", VersusComputer, 0, kNothingDue},   // a game in play waits for events alone
      {"1212121", VersusComputer, 0, 300},    // the winning line turns coloured
      {"1212121", VersusComputer, 350, 550},  // and black again
      {"1212121", VersusComputer, 2450, 51},  // the clearing comes before the next blink
      {"1212121", VersusComputer, 2501, 0},
      {"1212121", TwoPlayers, 2450, 250},  // no clearing between two people
      // A full board without a four: no blink.
      {"225344533673453576212645522737771141641166", TwoPlayers, 0, kNothingDue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.moves << "\" after " << c.after);
    game.Reset();
    game.gameRecord.mode = c.mode;
    now = 1000;
    AdvanceGame();
    ASSERT_TRUE(game.gameRecord.ReplayMoveString(c.moves));
    now += c.after;
    AdvanceGame();
    EXPECT_EQ(game.MillisecondsToNextChange(), c.due);
  }
}

TEST_F(MainLoopTest, SleepEndsWhenTheThinkingMarkIsDue) {
  now = 1000;
  AdvanceGame();
  game.gameRecord.currentPlayer = 2;
  game.StartEngineRequest(ChooseMoveRequest);  // without a library: its worker, as if it ran
  game.gameRecord.shared->runningMoveRequest = game.Request().serial;
  now += 120;
  AdvanceGame();
  EXPECT_EQ(game.MillisecondsToNextChange(), kThinkingMarkDelayMs - 120);
  game.gameRecord.shared->runningMoveRequest = 0;  // the worker ended
  EXPECT_EQ(game.MillisecondsToNextChange(), kNothingDue);
}

TEST_F(MainLoopTest, OpenMenuStopsTheGamesClock) {
  now = 1000;
  AdvanceGame();
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  OpenMenu();
  HandleEvents();
  EXPECT_EQ(game.MillisecondsToNextChange(), kNothingDue);
  now += 5000;
  HandleEvents();
  EXPECT_FALSE(game.gameRecord.clearing) << "the pause before clearing waits";

  CloseMenu();
  HandleEvents();
  EXPECT_EQ(game.MillisecondsToNextChange(), 300u) << "the clock goes on from where it stood";
  now += 2400;
  HandleEvents();
  EXPECT_FALSE(game.gameRecord.clearing);
  now += 101;
  HandleEvents();
  EXPECT_TRUE(game.gameRecord.clearing);
}

}  // namespace
}  // namespace tavik
