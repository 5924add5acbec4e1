// The game object on a clock the test turns by hand, without a window or an engine library:
// discs land as the game's time says, also around a hold that begins as a disc lands; a hold
// keeps the idle time and the engine's answers until the last modal thing closes; only the
// current request's answer is played; a refused redo changes nothing; undo during the clearing
// brings the finished game back.
#include "model/game.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/engine_library.h"
#include "input/commands.h"
#include "shell/first_game.h"

namespace tavik {
namespace {

int beeps = 0;

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Requests go nowhere: the answers come from the tests. (Later tests load it again.)
    UnloadEngine();
    AllowEngineReloadForTesting();
    beeps = 0;
    game.SetBeepSink([] { ++beeps; });
    game.Advance(now);
  }

  // Turns the clock on by `ms` and lets the game follow.
  void Wait(uint32_t ms) {
    now += ms;
    game.Advance(now);
  }

  // Turns the clock on until every falling disc has landed or left.
  void Settle() {
    for (int i = 0; i < 200 && !game.pendingDrops.empty(); ++i) Wait(10);
    ASSERT_TRUE(game.pendingDrops.empty());
  }

  // The engine's answer to the current request, as the bridge would post it.
  EngineAnswer AnswerNow(int32_t column) const { return {game.Request().serial, column}; }

  Game game;
  uint32_t now = 10000;
};

// A key's disc falls 227 ms from the top of a square window into an empty column.
constexpr uint32_t kFallMs = 230;

// The menu, a file dialog, the typed path and the message panel hold the game through the
// shell's switch; a message box through BeginModal. A hold that begins as a disc lands, before
// a frame has drawn the landing, keeps the landing and its request: the computer answers.
TEST_F(GameTest, HoldThatBeginsAsADiscLandsKeepsTheLandingAndTheComputersTurn) {
  const struct {
    const char* what;
    uint32_t mode;
    bool modalBox;
  } cases[] = {
      {"menu against the computer", VersusComputer, false},
      {"message box against the computer", VersusComputer, true},
      {"menu in the demonstration", Demo, false},
      {"message box in the demonstration", Demo, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.Reset();
    game.Advance(now);
    game.gameRecord.mode = c.mode;
    ASSERT_TRUE(game.DropFromTop(0, c.mode == Demo));
    Wait(205);  // the last frame before the hold: still in the air
    ASSERT_EQ(game.gameRecord.moveCount, 0u);
    now += 30;  // the disc has reached its cell when the hold begins
    if (c.modalBox) {
      game.BeginModal(now);
    } else {
      game.HoldGame(true, now);
    }
    EXPECT_EQ(game.gameRecord.moveCount, 1u) << "what was due before the hold happened";
    Wait(5000);
    if (c.modalBox) {
      game.EndModal(now);
    } else {
      game.HoldGame(false, now);
    }
    EXPECT_EQ(game.Request().kind, ChooseMoveRequest) << "the computer was asked for its move";
    game.EngineAnswered(AnswerNow(4));
    Wait(1);
    ASSERT_EQ(game.pendingDrops.size(), 1u) << "the computer's disc falls";
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_STREQ(game.gameRecord.moves, "14");
  }
}

// A hold that begins while a disc falls stops it in the air; it lands after the hold as much
// later as the hold lasted, and its request follows.
TEST_F(GameTest, DiscInTheAirWaitsOutTheHold) {
  ASSERT_TRUE(game.DropFromTop(2, false));
  Wait(100);
  game.HoldGame(true, now);
  Wait(10000);
  EXPECT_EQ(game.gameRecord.moveCount, 0u) << "no landing while held";
  EXPECT_EQ(game.MillisecondsToNextChange(), kNothingDue);
  game.HoldGame(false, now);
  Wait(kFallMs - 100 - 10);
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  Wait(10);
  EXPECT_EQ(game.gameRecord.moveCount, 1u);
  EXPECT_EQ(game.Request().kind, ChooseMoveRequest);
}

// The idle time-out stands while anything modal is open, and counts its whole interval again
// from the moment the last of them closes.
TEST_F(GameTest, IdleTimeRestartsInFullWhenTheLastModalThingCloses) {
  game.LoadMoveString("");  // the person plays yellow: after 30 s the demonstration starts
  game.RestartIdleTimer();
  Wait(10000);
  game.BeginModal(now);  // About
  Wait(33000);
  game.HoldGame(true, now);  // the menu behind it
  game.EndModal(now);
  Wait(1000);
  EXPECT_TRUE(game.GameHeld());
  game.HoldGame(false, now);
  EXPECT_EQ(game.gameRecord.mode, VersusComputer) << "not the moment the box closes";
  EXPECT_EQ(game.MillisecondsToNextChange(), kIdleTimeoutMs);
  Wait(kIdleTimeoutMs - 1);
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  Wait(1);
  EXPECT_EQ(game.gameRecord.mode, Demo);
}

// After F2 the computer is asked for its move; its answer arrives while the menu is open and is
// kept. A command that cancelled the request meanwhile (two people, stop thinking, loading the
// very same moves) means the kept answer is never played; without one it is.
TEST_F(GameTest, KeptAnswerIsPlayedOnlyForTheRequestStillCurrent) {
  const struct {
    const char* what;
    void (*command)(Game&);
    bool played;
  } cases[] = {
      {"no command", [](Game&) {}, true},
      {"two players", [](Game& g) { g.CyclePlayMode(); }, false},
      {"stop thinking", [](Game& g) { StopEngineCommand(g); }, false},
      {"the same moves loaded", [](Game& g) { g.LoadMoveString(std::string(g.gameRecord.moves)); },
       false},
      {"a move taken back and played again",
       [](Game& g) {
         g.UndoCommand();
         g.RedoCommand();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.Reset();
    game.Advance(now);
    SetUpFirstGame(game, "7427624776");
    game.CyclePlayMode();  // against the computer, which takes the side to move
    ASSERT_EQ(game.Request().kind, ChooseMoveRequest);
    const EngineAnswer answer = AnswerNow(3);
    game.HoldGame(true, now);
    game.EngineAnswered(answer);
    EXPECT_TRUE(game.pendingDrops.empty()) << "kept while the menu is open";
    c.command(game);
    game.HoldGame(false, now);
    EXPECT_EQ(game.pendingDrops.size(), c.played ? 1u : 0u);
    EXPECT_STREQ(game.gameRecord.moves, "7427624776");
  }
}

// The answer of an earlier request never plays, even for the same moves.
TEST_F(GameTest, AnswerOfAnEarlierRequestForTheSameMovesIsDropped) {
  game.LoadMoveString("44");
  game.ComputerMoveNow();
  const EngineAnswer first = AnswerNow(4);
  game.ComputerMoveNow();  // asked again: the first request is no longer the current one
  game.EngineAnswered(first);
  EXPECT_TRUE(game.pendingDrops.empty());
  game.EngineAnswered(AnswerNow(4));
  EXPECT_EQ(game.pendingDrops.size(), 1u);
}

// tavik 1212121, then n u n 4 3 r: the redo finds nothing (the game reached by undo from an
// empty board left an empty line behind) and changes nothing; the next disc lands on the two.
TEST_F(GameTest, RefusedRedoKeepsTheGameInPlay) {
  SetUpFirstGame(game, "1212121");
  auto newGame = [&] {
    NewGameCommand(game);
    ASSERT_NO_FATAL_FAILURE(Settle());
    Wait(1);  // the next game starts once the board is empty
    ASSERT_FALSE(game.gameRecord.clearing);
  };
  ASSERT_NO_FATAL_FAILURE(newGame());
  ASSERT_TRUE(game.UndoCommand());
  ASSERT_STREQ(game.gameRecord.moves, "1212121");
  ASSERT_NO_FATAL_FAILURE(newGame());
  for (int column : {3, 2}) {
    ASSERT_TRUE(game.DropFromTop(column, false));
    ASSERT_NO_FATAL_FAILURE(Settle());
  }
  ASSERT_STREQ(game.gameRecord.moves, "43");
  const std::vector<std::string> earlier = game.gameRecord.earlierGames;

  EXPECT_FALSE(game.RedoCommand());
  EXPECT_EQ(beeps, 1);
  EXPECT_STREQ(game.gameRecord.moves, "43");
  EXPECT_EQ(game.gameRecord.earlierGames, earlier);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(3, 0)], 1u);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(2, 0)], 2u);

  ASSERT_TRUE(game.DropFromTop(4, false));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_STREQ(game.gameRecord.moves, "435");
}

// Undo while a finished game's discs fall out brings that game back whole, as it ended; the
// next undo takes back its last move.
TEST_F(GameTest, UndoDuringTheClearingBringsTheFinishedGameBack) {
  game.LoadMoveString("121212");
  ASSERT_EQ(game.humanSide, 1u);
  ASSERT_TRUE(game.DropFromTop(0, false));
  ASSERT_NO_FATAL_FAILURE(Settle());
  ASSERT_TRUE(game.gameRecord.won);
  Wait(kClearDelayMs + 1);
  ASSERT_TRUE(game.gameRecord.clearing);
  Wait(50);
  ASSERT_FALSE(game.pendingDrops.empty());

  EXPECT_TRUE(game.UndoCommand());
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(game.gameRecord.clearing);
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_STREQ(game.gameRecord.moves, "1212121");
  EXPECT_TRUE(game.gameRecord.gameOver);
  EXPECT_EQ(game.gameRecord.columnHeights[0], 4u);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(1, 2)], 2u);
  EXPECT_EQ(game.humanSide, 1u) << "the sides stay as they were";

  EXPECT_TRUE(game.UndoCommand());
  EXPECT_STREQ(game.gameRecord.moves, "121212");
  EXPECT_FALSE(game.gameRecord.gameOver);
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
}

}  // namespace
}  // namespace tavik
