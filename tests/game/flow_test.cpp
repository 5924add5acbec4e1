// The game flow driven by real SDL events with the real engine library: a person's key drop
// and the engine's reply for the other colour, the stale answer after an undo, undo while discs
// fall, redo, Escape stopping a search, the demonstration after idleness and what it refuses,
// F2's cycle of play modes, the hints switch, the result shown for a game a command put on the
// board, and the game held still while the menu or a dialog is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../choice/long_search_position.h"
#include "bridge/engine_requests.h"
#include "files/clipboard.h"
#include "files/file_dialog.h"
#include "files/path_prompt.h"
#include "help/command_menu.h"
#include "model/game.h"
#include "model/redraw.h"
#include "play_fixture.h"
#include "render/message.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

class FlowTest : public PlayFixture {
 protected:
  // A key press that opens or closes the menu, handled at once.
  static void ToggleMenu() {
    Tap(SDLK_F10);
    HandleEvents();
  }
};

// Yellow has two discs in column 1; a third makes the engine block there.
constexpr const char* kBeforeThreat = "1212";
constexpr const char* kThreat = "12121";

bool EngineSearches() {
  return (engine.isBusyFn.load()() & 0xff) != 0;
}

// Waits until the engine's worker has reached the engine and it searches.
void WaitUntilTheEngineSearches() {
  uint32_t start = SDL_GetTicks();
  while (!EngineSearches()) {
    ASSERT_LT(SDL_GetTicks() - start, 5000u) << "the engine never started";
    SDL_Delay(1);
  }
}

TEST_F(FlowTest, PersonsKeyDropIsAnsweredByTheEngineForTheOtherColour) {
  game.LoadMoveString(kBeforeThreat);
  ASSERT_EQ(game.gameRecord.mode, VersusComputer);
  ASSERT_EQ(game.humanSide, 1u);

  Tap(SDLK_1);
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.moveCount == 5; }));
  EXPECT_STREQ(game.gameRecord.moves, kThreat);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(0, 2)], 1u);
  EXPECT_EQ(beeps, 0);

  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(6); })) << "the engine blocks the three";
  EXPECT_STREQ(game.gameRecord.moves, "121211");
  EXPECT_EQ(game.gameRecord.cells[CellIndex(0, 3)], 2u) << "the engine's disc is red";
  EXPECT_EQ(game.humanSide, 1u);
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
}

TEST_F(FlowTest, AnswerForAPositionUndoneMeanwhileIsDiscarded) {
  game.LoadMoveString(kBeforeThreat);
  Tap(SDLK_1);
  HandleEvents();
  ASSERT_TRUE(LandWithoutEvents(5));  // the landing asked the engine
  // Wait for the answer without handling it, then undo before it is handled.
  SDL_Event answer{};
  uint32_t type = UserEvents().game;
  auto queued = [&] {
    SDL_PumpEvents();
    return SDL_PeepEvents(&answer, 1, SDL_PEEKEVENT, type, type) == 1;
  };
  uint32_t start = SDL_GetTicks();
  while (!queued()) ASSERT_LT(SDL_GetTicks() - start, 5000u) << "no answer";
  ASSERT_EQ(answer.user.code, 1);
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_u, KMOD_NONE));
  ASSERT_STREQ(game.gameRecord.moves, kBeforeThreat);

  PlayFor(300);
  EXPECT_STREQ(game.gameRecord.moves, kBeforeThreat);
  EXPECT_TRUE(game.pendingDrops.empty()) << "no disc for the stale answer";
  EXPECT_EQ(game.humanSide, 1u);
}

TEST_F(FlowTest, UndoWhileDiscsFallTakesBackOnlyTheNewest) {
  Tap(SDLK_F2);  // two people
  Tap(SDLK_4);
  Tap(SDLK_5);
  Tap(SDLK_u);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, TwoPlayers);
  ASSERT_EQ(game.pendingDrops.size(), 1u);
  EXPECT_EQ(game.pendingDrops[0].column, 3u);
  EXPECT_EQ(game.gameRecord.currentPlayer, 2) << "the turn goes back to the taken disc's colour";
  EXPECT_EQ(game.humanSide, 2u);
  EXPECT_EQ(game.gameRecord.moveCount, 0u) << "the record is not touched";

  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(1); }));
  EXPECT_STREQ(game.gameRecord.moves, "4");
  EXPECT_EQ(beeps, 0);
}

TEST_F(FlowTest, RedoKeyReplaysTheMoveRestartsTheHintsAndBeepsAtTheEnd) {
  game.gameRecord.mode = TwoPlayers;
  game.gameRecord.showHints = true;
  game.LoadMoveString("121212");
  Tap(SDLK_u);
  HandleEvents();
  ASSERT_STREQ(game.gameRecord.moves, "12121");
  SettleEngine();

  Tap(SDLK_r);
  HandleEvents();
  EXPECT_STREQ(game.gameRecord.moves, "121212");
  EXPECT_EQ(game.humanSide, 1u) << "the person plays the side to move";
  EXPECT_EQ(beeps, 0);
  // The values of the new position come from a fresh evaluation: yellow wins in column 1.
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.columnValues[0].load() == 1; }));

  Tap(SDLK_r);  // nothing left to redo
  HandleEvents();
  EXPECT_EQ(beeps, 1);
  EXPECT_STREQ(game.gameRecord.moves, "121212");
}

TEST_F(FlowTest, EscapeStopsTheEnginesSearchExceptInTheDemonstration) {
  for (uint32_t mode : {VersusComputer, TwoPlayers, Demo}) {
    SCOPED_TRACE(mode);
    SettleEngine();
    game.gameRecord.mode = mode == Demo ? VersusComputer : mode;
    game.LoadMoveString(kSlowChoicePosition);
    if (mode == Demo) {
      game.StartDemo();  // the computer moves for the side to move
    } else {
      Click(SDL_BUTTON_RIGHT, ColumnX(3), 10);  // the computer moves now
      HandleEvents();
    }
    ASSERT_NO_FATAL_FAILURE(WaitUntilTheEngineSearches());

    Press(SDLK_ESCAPE);  // no release: that would end the demonstration
    HandleEvents();
    EXPECT_EQ(EngineSearches(), mode == Demo);
    lastKeyDown = 0;
  }
  PlayFor(100);
  EXPECT_TRUE(game.pendingDrops.empty());
}

TEST_F(FlowTest, DemonstrationRefusesPasteCutAndUndo) {
  game.LoadMoveString(kSlowChoicePosition);  // the demonstration's first move takes long
  game.StartDemo();
  ASSERT_EQ(SDL_SetClipboardText("4444"), 0);
  for (SDL_Keycode key : {SDLK_v, SDLK_x}) {
    Press(key, KMOD_LCTRL);
    HandleEvents();
    lastKeyDown = 0;
  }
  Press(SDLK_u);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, Demo);
  EXPECT_STREQ(game.gameRecord.moves, kSlowChoicePosition);
  EXPECT_TRUE(game.gameRecord.earlierGames.empty());
  EXPECT_EQ(ReadClipboardText(), "4444") << "cut copied nothing";

  // Out of the demonstration the same keys work.
  Release(SDLK_u);
  PlayUntil([] { return game.gameRecord.mode != Demo; }, 500);
  Tap(SDLK_v, KMOD_LCTRL);
  HandleEvents();
  EXPECT_STREQ(game.gameRecord.moves, "4444");
}

TEST_F(FlowTest, DemonstrationStartsAfterIdlenessOnlyOnceThePersonHasAColour) {
  game.SetIdleInterval(50);
  game.NewGame();  // the first game of a run: nobody has a colour yet
  ASSERT_TRUE(PlayUntil([] { return !game.IdleTimerRunning(); })) << "the time-out stops the timer";
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  SDL_FlushEvent(UserEvents().game);  // time-outs posted before the timer stopped

  game.LoadMoveString("");  // the person plays the side to move
  ASSERT_EQ(game.humanSide, 1u);
  Tap(SDLK_ESCAPE);  // any key press restarts the idle time
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.mode == Demo; }));
  EXPECT_EQ(game.humanSide, 2u) << "the computer took the person's colour";

  // A key release ends the demonstration.
  Release(SDLK_a);
  PlayUntil([] { return game.gameRecord.mode != Demo; }, 500);
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
}

TEST_F(FlowTest, F2CyclesThePlayModes) {
  game.LoadMoveString(kThreat);
  game.RestartIdleTimer();
  Tap(SDLK_F2);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, TwoPlayers);
  EXPECT_FALSE(game.IdleTimerRunning());

  Tap(SDLK_F2);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  // The computer takes the side to move at once.
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(6); })) << "the engine blocks the three";
  EXPECT_EQ(game.gameRecord.cells[CellIndex(0, 3)], 2u);

  game.StartDemo();
  Tap(SDLK_F2);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  EXPECT_TRUE(game.gameRecord.clearing) << "leaving the demonstration clears its board";
}

TEST_F(FlowTest, HintsSwitchShowsTheEnginesColumnValues) {
  // Yellow to move wins at once in column 1: the first value the engine proves.
  game.LoadMoveString("121212");
  auto barColour = [this](int column) {
    const SDL_Rect& bar = layout.hintBars[column];
    return At(bar.x + bar.w / 2, bar.y + bar.h / 2);
  };

  // Pondering with hints off fills the values but draws nothing for them.
  game.StartEngineRequest(BackgroundEvaluateRequest);
  game.redrawNeeded = false;
  uint32_t start = SDL_GetTicks();
  while (game.gameRecord.columnValues[0].load() != 1) {
    ASSERT_LT(SDL_GetTicks() - start, 5000u) << "no value for column 1";
    SDL_Delay(1);
  }
  EXPECT_FALSE(game.redrawNeeded.load());

  Tap(SDLK_SLASH);  // without Shift: nothing
  HandleEvents();
  EXPECT_FALSE(game.gameRecord.showHints.load());

  Tap(SDLK_SLASH, KMOD_LSHIFT);
  HandleEvents();
  ASSERT_TRUE(game.gameRecord.showHints.load());
  ASSERT_TRUE(PlayUntil([&] { return SameColour(barColour(0), kYellow); }));
  // Columns without a value yet show the engine at work, or blue once it has stopped.
  SettleEngine();
  game.redrawNeeded = true;
  DrawWhenNeeded();
  for (int c = 1; c < kColumns; ++c) {
    int32_t value = game.gameRecord.columnValues[c].load();
    SDL_Color expected = value == -2 ? kRed : value == -1 ? kWhite : value == 1 ? kYellow : kBlue;
    EXPECT_TRUE(SameColour(barColour(c), expected)) << "column " << c << " value " << value;
  }

  Tap(SDLK_SLASH, KMOD_RSHIFT);
  HandleEvents();
  EXPECT_FALSE(game.gameRecord.showHints.load());
}

// Yellow's four in column 1 after seven moves; red to move.
constexpr const char* kYellowWon = "1212121";

TEST_F(FlowTest, ResultOfAGamePutOnTheBoardFollowsWhoMadeTheFour) {
  const struct {
    const char* what;
    uint32_t mode;
    bool staleHumanWon;  // the previous game's result
    void (*command)();
    MessageKind shown;
  } cases[] = {
      // The person gets the side to move: red, who lost.
      {"load", VersusComputer, true, [] { game.LoadMoveString(kYellowWon); }, GameOver},
      {"paste", VersusComputer, true,
       [] {
         ASSERT_EQ(SDL_SetClipboardText(kYellowWon), 0);
         PasteMoveString();
       },
       GameOver},
      // Between two people every four is a person's.
      {"load between two people", TwoPlayers, false, [] { game.LoadMoveString(kYellowWon); },
       YouWin},
      // Redo plays the person's winning move again.
      {"redo", VersusComputer, false,
       [] {
         game.LoadMoveString(kYellowWon);
         game.UndoCommand();
         game.gameRecord.humanWon = false;
         game.RedoCommand();
       },
       YouWin},
      // Undo back into an earlier finished game: the person takes its side to move.
      {"undo into a finished game", VersusComputer, true,
       [] {
         game.LoadMoveString(kYellowWon);
         game.LoadMoveString("");
         game.gameRecord.humanWon = true;
         game.UndoCommand();
       },
       GameOver},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.Reset();
    game.gameRecord.mode = c.mode;
    game.gameRecord.humanWon = c.staleHumanWon;
    c.command();
    ASSERT_STREQ(game.gameRecord.moves, kYellowWon);
    ASSERT_TRUE(game.gameRecord.gameOver);
    EXPECT_EQ(ChooseMessage(game.gameRecord), c.shown);
  }
}

TEST_F(FlowTest, OpenMenuHoldsTheEnginesAnswerUntilItCloses) {
  game.LoadMoveString(kBeforeThreat);
  Tap(SDLK_1);
  HandleEvents();
  ASSERT_TRUE(LandWithoutEvents(5));
  // The landing started the request; the menu opens before its answer can be handled.
  OpenMenu();
  HandleEvents();
  ASSERT_TRUE(MenuOpen());
  ASSERT_TRUE(game.GameHeld());

  // The answer arrives and waits; so does the drop of a key that the menu does not take.
  uint32_t start = SDL_GetTicks();
  while (EngineBusy()) ASSERT_LT(SDL_GetTicks() - start, 5000u) << "no answer";
  PlayFor(200);
  EXPECT_STREQ(game.gameRecord.moves, kThreat);
  EXPECT_TRUE(game.pendingDrops.empty());

  ToggleMenu();
  ASSERT_FALSE(game.GameHeld());
  ASSERT_EQ(game.pendingDrops.size(), 1u) << "the answer is applied as it closes";
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(6); }));
  EXPECT_STREQ(game.gameRecord.moves, "121211");
}

TEST_F(FlowTest, OpenMenuHoldsFallingDiscsAndTheIdleTimeOut) {
  game.SetIdleInterval(100);
  Tap(SDLK_F2);  // two people: no engine move
  Tap(SDLK_4);
  HandleEvents();
  ASSERT_EQ(game.pendingDrops.size(), 1u);
  ToggleMenu();
  PlayFor(400);  // far longer than the fall
  EXPECT_EQ(game.gameRecord.moveCount, 0u) << "the disc stands in the air";
  EXPECT_EQ(game.pendingDrops.size(), 1u);
  EXPECT_FALSE(game.redrawNeeded.load()) << "and wants no further frame";
  ToggleMenu();
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(1); }));

  // Against the computer, with the person to move: the idle time counts only outside the menu.
  Tap(SDLK_F2);
  game.LoadMoveString("");
  Tap(SDLK_ESCAPE);  // restarts the idle timer
  ToggleMenu();
  PlayFor(400);
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  ToggleMenu();
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.mode == Demo; }));
}

TEST_F(FlowTest, TypedPathPromptHoldsTheGameAndTakesItsKeys) {
  const char* path = std::getenv("PATH");
  std::string savedPath = path ? path : "";
  setenv("PATH", "/nonexistent", 1);  // no desktop dialog: the prompt opens
  game.gameRecord.mode = TwoPlayers;
  Tap(SDLK_4);
  Tap(SDLK_s, KMOD_LCTRL);
  HandleEvents();
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(PathPromptActive());
  EXPECT_TRUE(game.GameHeld());
  Tap(SDLK_5);  // typed into the prompt, not dropped
  PlayFor(400);
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_EQ(game.pendingDrops.size(), 1u);

  Tap(SDLK_ESCAPE);
  HandleEvents();
  EXPECT_FALSE(game.GameHeld());
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(1); }));
  EXPECT_STREQ(game.gameRecord.moves, "4");
}

}  // namespace
}  // namespace tavik
