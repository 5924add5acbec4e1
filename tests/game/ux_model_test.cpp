// The game object's share of what the person reads and hears, on a clock the test turns by
// hand: the status line from the game's state, notes for refused commands and how long they
// stay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge/engine_library.h"
#include "model/game.h"
#include "model/status_line.h"

namespace tavik {
namespace {

int beeps = 0;

// 42 moves without a line of four.
constexpr const char* kDrawnGame = "746336637473574166457736351524215222121451";

class UxModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Requests go nowhere: the answers come from the tests.
    UnloadEngine();
    AllowEngineReloadForTesting();
    beeps = 0;
    game.SetBeepSink([] { ++beeps; });
    game.Advance(now);
  }

  void Wait(uint32_t ms) {
    now += ms;
    game.Advance(now);
  }

  void Settle() {
    for (int i = 0; i < 200 && !game.pendingDrops.empty(); ++i) Wait(10);
    ASSERT_TRUE(game.pendingDrops.empty());
  }

  // Sets up a fresh game in `mode` from `moves`, with the person playing `humanSide`.
  void Position(uint32_t mode, const char* moves, uint32_t humanSide) {
    game.Reset();
    game.Advance(now);
    game.gameRecord.mode = mode;
    game.currentLevel = Level::Perfect;
    game.scores = {};
    game.LoadMoveString(moves);
    game.humanSide = humanSide;
  }

  Game game;
  uint32_t now = 10000;
};

TEST_F(UxModelTest, StatusLineSaysWhoseTurnAndHowTheGameEnded) {
  const struct {
    const char* what;
    uint32_t mode;
    const char* moves;
    uint32_t humanSide;
    std::function<void(Game&)> then;
    const char* line;
  } cases[] = {
      {"first move", VersusComputer, "", 1, nullptr,
       "Your move — you are yellow · Perfect · W 0 D 0 L 0"},
      {"person plays red", VersusComputer, "4", 2, nullptr,
       "Your move — you are red · Perfect · W 0 D 0 L 0"},
      {"computer asked", VersusComputer, "4", 2,
       [](Game& g) { g.StartEngineRequest(ChooseMoveRequest); },
       "The computer is thinking… · Perfect · W 0 D 0 L 0"},
      {"level named", VersusComputer, "", 1, [](Game& g) { g.currentLevel = Level::Easy; },
       "Your move — you are yellow · Easy · W 0 D 0 L 0"},
      {"person won", VersusComputer, "445566", 1, [](Game& g) { g.DropFromTop(6, false); },
       "You win · Perfect · W 1 D 0 L 0"},
      {"person lost", VersusComputer, "4455667", 2, nullptr, "You lose · Perfect · W 0 D 0 L 0"},
      {"two people", TwoPlayers, "4", 0, nullptr, "Red to move · Yellow 0 Red 0 Draws 0"},
      {"yellow wins", TwoPlayers, "4455667", 0, nullptr, "Yellow wins · Yellow 0 Red 0 Draws 0"},
      {"red wins", TwoPlayers, "14253637", 0, nullptr, "Red wins · Yellow 0 Red 0 Draws 0"},
      {"demonstration", Demo, "", 0, [](Game& g) { g.gameRecord.mode = Demo; },
       "Demonstration: press a key to play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Position(c.mode, c.moves, c.humanSide);
    if (c.then) c.then(game);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(StatusLineText(game), c.line);
  }
}

TEST_F(UxModelTest, FullBoardWithoutFourIsADraw) {
  Position(TwoPlayers, kDrawnGame, 0);
  ASSERT_TRUE(game.gameRecord.gameOver);
  ASSERT_FALSE(game.gameRecord.won);
  EXPECT_EQ(TurnText(game), "Draw");
  game.gameRecord.mode = VersusComputer;
  EXPECT_EQ(TurnText(game), "Draw");
}

TEST_F(UxModelTest, RefusalsLeaveANoteThatGoesAfterItsTime) {
  Position(VersusComputer, "", 1);
  EXPECT_FALSE(game.UndoCommand());
  EXPECT_EQ(StatusLineText(game), "Nothing to undo");
  EXPECT_EQ(game.MillisecondsToNextChange(), kNoteMs);
  Wait(kNoteMs - 1);
  EXPECT_EQ(game.Note(), "Nothing to undo");
  Wait(1);
  EXPECT_EQ(game.Note(), "");
  EXPECT_TRUE(game.redrawNeeded) << "the line goes back to the turn";
  EXPECT_FALSE(game.RedoCommand());
  EXPECT_EQ(game.Note(), "Nothing to redo");
  EXPECT_EQ(beeps, 2);
}

TEST_F(UxModelTest, DropRefusalNamesTheReason) {
  const struct {
    uint32_t mode;
    const char* moves;
    uint32_t humanSide;
    int column;
    const char* reason;
  } cases[] = {
      {VersusComputer, "444444", 1, 3, "Column 4 is full"},
      {VersusComputer, "4", 1, 0, "Not your turn"},
      {VersusComputer, "4455667", 1, 0, "The game is over: N starts a new one"},
      {VersusComputer, "", 1, 0, ""},
      {TwoPlayers, "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    Position(c.mode, c.moves, c.humanSide);
    EXPECT_EQ(game.DropRefusal(c.column), c.reason);
  }
  Position(Demo, "", 0);
  game.gameRecord.mode = Demo;
  EXPECT_EQ(game.DropRefusal(0), "") << "in the demonstration a key ends it";
}

}  // namespace
}  // namespace tavik
