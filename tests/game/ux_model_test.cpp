// The game object's share of what the person reads and hears, on a clock the test turns by
// hand: the status line from the game's state, notes for refused commands and how long they
// stay, the scores a game counts as it ends on the board, the sound of each landing, and discs
// that appear in place with reduced motion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/engine_library.h"
#include "model/game.h"
#include "model/status_line.h"

namespace tavik {
namespace {

int beeps = 0;
std::vector<GameSound> sounds;
int scoreWrites = 0;

// 42 moves without a line of four.
constexpr const char* kDrawnGame = "746336637473574166457736351524215222121451";

class UxModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Requests go nowhere: the answers come from the tests.
    UnloadEngine();
    AllowEngineReloadForTesting();
    beeps = 0;
    sounds.clear();
    scoreWrites = 0;
    game.SetBeepSink([] { ++beeps; });
    game.SetSoundSink([](GameSound sound) { sounds.push_back(sound); });
    game.SetScoresSink([](const Scores&) { ++scoreWrites; });
    game.Advance(now);
  }

  // Plays a person's disc into `column` and lets it land.
  void PersonDrops(int column) {
    ASSERT_TRUE(game.DropFromTop(column, false));
    ASSERT_NO_FATAL_FAILURE(Settle());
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
       "You win · V: review · Perfect · W 1 D 0 L 0"},
      {"person lost", VersusComputer, "4455667", 2, nullptr,
       "You lose · V: review · Perfect · W 0 D 0 L 0"},
      {"two people", TwoPlayers, "4", 0, nullptr, "Red to move · Yellow 0 Red 0 Draws 0"},
      {"yellow wins", TwoPlayers, "4455667", 0, nullptr,
       "Yellow wins · V: review · Yellow 0 Red 0 Draws 0"},
      {"red wins", TwoPlayers, "14253637", 0, nullptr,
       "Red wins · V: review · Yellow 0 Red 0 Draws 0"},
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

// Each game that ends on the board counts once, where it was played: against the computer at
// the level of the moment, between two people by colour; the demonstration's games, a game left
// for a new one and a finished game put back by redo count nothing.
TEST_F(UxModelTest, GamesThatEndOnTheBoardCountOnce) {
  Position(VersusComputer, "445566", 1);
  game.currentLevel = Level::Medium;
  PersonDrops(6);  // the person's four
  Position(VersusComputer, "445566", 1);
  game.currentLevel = Level::Medium;
  game.scores.versus[1] = {1, 0, 0};
  game.humanSide = 2;  // the person plays red: the computer's four
  ASSERT_TRUE(game.DropFromTop(6, true));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(game.scores.AtLevel(Level::Medium), (Tally{1, 0, 1}));

  Scores before = game.scores;
  Position(VersusComputer, "74633663747357416645773635152421522212145", 1);
  game.scores = before;
  game.humanSide = 2;
  PersonDrops(0);  // the 42nd disc: a draw
  EXPECT_EQ(game.scores.AtLevel(Level::Perfect), (Tally{0, 1, 0}));

  Scores kept = game.scores;
  game.NewGame();  // the drawn game is set aside: nothing more counts
  game.UndoCommand();
  ASSERT_TRUE(game.gameRecord.gameOver);
  game.UndoCommand();
  game.RedoCommand();  // the end comes back without a disc landing
  EXPECT_EQ(game.scores, kept);

  Position(TwoPlayers, "445566", 0);
  game.scores = {};
  PersonDrops(6);
  Position(TwoPlayers, "1425363", 0);
  game.scores.twoPlayers = {1, 0, 0};
  PersonDrops(6);
  EXPECT_EQ(game.scores.twoPlayers, (Tally{1, 0, 1}));

  Position(VersusComputer, "445566", 1);
  game.gameRecord.mode = Demo;
  game.scores = {};
  ASSERT_TRUE(game.DropFromTop(6, true));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(game.scores, Scores{}) << "the demonstration counts nothing";
  EXPECT_EQ(scoreWrites, 5) << "each count is handed on to be kept";
}

TEST_F(UxModelTest, EachLandingSoundsAndTheLastOneTellsTheOutcome) {
  const struct {
    uint32_t mode;
    const char* moves;
    int column;
    bool byComputer;
    GameSound last;
  } cases[] = {
      {VersusComputer, "4455", 0, false, GameSound::DiscLanded},
      {VersusComputer, "445566", 6, false, GameSound::Win},
      {VersusComputer, "445566", 6, true, GameSound::Loss},
      {VersusComputer, "74633663747357416645773635152421522212145", 0, false, GameSound::Draw},
      {TwoPlayers, "1425363", 6, false, GameSound::Win},
      {Demo, "445566", 6, true, GameSound::DiscLanded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    Position(c.mode, c.moves, 0);
    game.gameRecord.mode = c.mode;
    uint32_t mover = static_cast<uint32_t>(game.gameRecord.currentPlayer);
    game.humanSide = c.byComputer ? 3 - mover : mover;
    sounds.clear();
    ASSERT_TRUE(game.DropFromTop(c.column, c.byComputer));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(sounds, std::vector<GameSound>{c.last});
  }
  // Sound off: nothing plays.
  Position(TwoPlayers, "", 0);
  game.soundOn = false;
  sounds.clear();
  PersonDrops(3);
  game.soundOn = true;
  EXPECT_TRUE(sounds.empty());
}

TEST_F(UxModelTest, ReducedMotionPutsDiscsInPlaceAndStopsTheBlink) {
  Position(TwoPlayers, "445566", 0);
  game.reduceMotion = true;
  ASSERT_TRUE(game.DropFromTop(6, false));
  game.Advance(now);  // the same moment: no time to fall
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_EQ(game.gameRecord.moveCount, 7u);
  ASSERT_TRUE(game.gameRecord.won);
  for (int i = 0; i < 10; ++i) {
    Wait(100);
    EXPECT_FALSE(game.BlinkOn());
  }
  game.reduceMotion = false;
  bool blinked = false;
  for (int i = 0; i < 10; ++i) {
    Wait(100);
    blinked = blinked || game.BlinkOn();
  }
  EXPECT_TRUE(blinked);
}

}  // namespace
}  // namespace tavik
