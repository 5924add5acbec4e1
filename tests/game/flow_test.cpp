// The game flow driven by real SDL events with the real engine library: a person's key drop
// and the engine's reply for the other colour, the stale answer after an undo, undo while discs
// fall, the demonstration after idleness, F2's cycle of play modes, and the hints switch.
#include <gtest/gtest.h>

#include "bridge/engine_requests.h"
#include "model/redraw.h"
#include "play_fixture.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

using FlowTest = PlayFixture;

// Yellow has two discs in column 1; a third makes the engine block there.
constexpr const char* kBeforeThreat = "1212";
constexpr const char* kThreat = "12121";

TEST_F(FlowTest, PersonsKeyDropIsAnsweredByTheEngineForTheOtherColour) {
  bool engineBlocks = EngineBlocks(kThreat);
  LoadMoveString(kBeforeThreat);
  ASSERT_EQ(gameRecord.mode, VersusComputer);
  ASSERT_EQ(humanSide, 1u);

  Tap(SDLK_1);
  ASSERT_TRUE(PlayUntil([] { return gameRecord.moveCount == 5; }));
  EXPECT_STREQ(gameRecord.moves, kThreat);
  EXPECT_EQ(gameRecord.cells[CellIndex(0, 2)], 1u);
  EXPECT_EQ(beeps, 0);
  if (!engineBlocks) GTEST_SKIP() << "the engine does not choose moves yet";

  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(6); }));
  EXPECT_STREQ(gameRecord.moves, "121211");
  EXPECT_EQ(gameRecord.cells[CellIndex(0, 3)], 2u) << "the engine's disc is red";
  EXPECT_EQ(humanSide, 1u);
  EXPECT_EQ(gameRecord.currentPlayer, 1);
}

TEST_F(FlowTest, AnswerForAPositionUndoneMeanwhileIsDiscarded) {
  if (!EngineBlocks(kThreat)) GTEST_SKIP() << "the engine does not choose moves yet";
  LoadMoveString(kBeforeThreat);
  Tap(SDLK_1);
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(5); }));
  HandleEvents();  // the landing starts the engine's request
  // Wait for the answer without handling it, then undo before it is handled.
  SDL_Event answer{};
  auto queued = [&] {
    SDL_PumpEvents();
    return SDL_PeepEvents(&answer, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT) == 1;
  };
  uint32_t start = SDL_GetTicks();
  while (!queued()) ASSERT_LT(SDL_GetTicks() - start, 5000u) << "no answer";
  ASSERT_EQ(answer.user.code, 1);
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_u, KMOD_NONE));
  ASSERT_STREQ(gameRecord.moves, kBeforeThreat);

  PlayFor(300);
  EXPECT_STREQ(gameRecord.moves, kBeforeThreat);
  EXPECT_TRUE(pendingDrops.empty()) << "no disc for the stale answer";
  EXPECT_EQ(humanSide, 1u);
}

TEST_F(FlowTest, UndoWhileDiscsFallTakesBackOnlyTheNewest) {
  Tap(SDLK_F2);  // two people
  Tap(SDLK_4);
  Tap(SDLK_5);
  Tap(SDLK_u);
  HandleEvents();
  EXPECT_EQ(gameRecord.mode, TwoPlayers);
  ASSERT_EQ(pendingDrops.size(), 1u);
  EXPECT_EQ(pendingDrops[0].column, 3u);
  EXPECT_EQ(gameRecord.currentPlayer, 2) << "the turn goes back to the taken disc's colour";
  EXPECT_EQ(humanSide, 2u);
  EXPECT_EQ(gameRecord.moveCount, 0u) << "the record is not touched";

  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(1); }));
  EXPECT_STREQ(gameRecord.moves, "4");
  EXPECT_EQ(beeps, 0);
}

TEST_F(FlowTest, DemonstrationStartsAfterIdlenessOnlyOnceThePersonHasAColour) {
  SetIdleIntervalForTesting(50);
  NewGame();  // the first game of a run: nobody has a colour yet
  ASSERT_TRUE(PlayUntil([] { return !IdleTimerRunning(); })) << "the time-out stops the timer";
  EXPECT_EQ(gameRecord.mode, VersusComputer);
  SDL_FlushEvent(SDL_USEREVENT);  // time-outs posted before the timer stopped

  LoadMoveString("");  // the person plays the side to move
  ASSERT_EQ(humanSide, 1u);
  Tap(SDLK_ESCAPE);  // any key press restarts the idle time
  ASSERT_TRUE(PlayUntil([] { return gameRecord.mode == Demo; }));
  EXPECT_EQ(humanSide, 2u) << "the computer took the person's colour";

  // A key release ends the demonstration.
  Release(SDLK_a);
  PlayUntil([] { return gameRecord.mode != Demo; }, 500);
  EXPECT_EQ(gameRecord.mode, VersusComputer);
}

TEST_F(FlowTest, F2CyclesThePlayModes) {
  bool engineBlocks = EngineBlocks(kThreat);
  LoadMoveString(kThreat);
  RestartIdleTimer();
  Tap(SDLK_F2);
  HandleEvents();
  EXPECT_EQ(gameRecord.mode, TwoPlayers);
  EXPECT_FALSE(IdleTimerRunning());

  Tap(SDLK_F2);
  HandleEvents();
  EXPECT_EQ(gameRecord.mode, VersusComputer);
  if (engineBlocks) {
    // The computer takes the side to move at once.
    ASSERT_TRUE(PlayUntil([] { return DiscsSettled(6); }));
    EXPECT_EQ(gameRecord.cells[CellIndex(0, 3)], 2u);
  }

  StartDemo();
  Tap(SDLK_F2);
  HandleEvents();
  EXPECT_EQ(gameRecord.mode, VersusComputer);
  EXPECT_TRUE(gameRecord.clearing) << "leaving the demonstration clears its board";
}

TEST_F(FlowTest, HintsSwitchShowsTheEnginesColumnValues) {
  // Yellow to move wins at once in column 1: the first value the engine proves.
  LoadMoveString("121212");
  auto barColour = [this](int column) {
    const SDL_Rect& bar = layout.hintBars[column];
    return At(bar.x + bar.w / 2, bar.y + bar.h / 2);
  };

  // Pondering with hints off fills the values but draws nothing for them.
  StartEngineRequest(BackgroundEvaluateRequest);
  redrawNeeded = false;
  uint32_t start = SDL_GetTicks();
  while (gameRecord.columnValues[0].load() != 1) {
    ASSERT_LT(SDL_GetTicks() - start, 5000u) << "no value for column 1";
    SDL_Delay(1);
  }
  EXPECT_FALSE(redrawNeeded.load());

  Tap(SDLK_SLASH);  // without Shift: nothing
  HandleEvents();
  EXPECT_FALSE(gameRecord.showHints.load());

  Tap(SDLK_SLASH, KMOD_LSHIFT);
  HandleEvents();
  ASSERT_TRUE(gameRecord.showHints.load());
  ASSERT_TRUE(PlayUntil([&] { return SameColour(barColour(0), kYellow); }));
  // Columns without a value yet show the engine at work, or blue once it has stopped.
  SettleEngine();
  redrawNeeded = true;
  DrawFrame();
  for (int c = 1; c < kColumns; ++c) {
    int32_t value = gameRecord.columnValues[c].load();
    SDL_Color expected = value == -2 ? kRed : value == -1 ? kWhite : value == 1 ? kYellow : kBlue;
    EXPECT_TRUE(SameColour(barColour(c), expected)) << "column " << c << " value " << value;
  }

  Tap(SDLK_SLASH, KMOD_RSHIFT);
  HandleEvents();
  EXPECT_FALSE(gameRecord.showHints.load());
}

}  // namespace
}  // namespace tavik
