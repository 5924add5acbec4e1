// The levels' move choice: its rules on fixed positions, and whole games against the real
// engine playing perfectly (Easy loses a real share; Perfect never loses a game it opens).
#include "model/level.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "bridge/engine_library.h"
#include "model/game_record.h"
#include "play_fixture.h"

namespace tavik {
namespace {

// How often each column comes out of `trials` choices.
std::array<int, 7> Tally(Level level, const char* moves, int engineColumn, int trials) {
  std::mt19937 random(12345);
  std::array<int, 7> counts{};
  for (int i = 0; i < trials; ++i) {
    int column = LevelColumn(level, moves, engineColumn, random);
    EXPECT_TRUE(column >= 0 && column < 7) << moves;
    if (column >= 0 && column < 7) ++counts[column];
  }
  return counts;
}

TEST(LevelColumnTest, FollowsTheRulesOfEachLevel) {
  constexpr int kTrials = 3000;
  // Yellow to move can win in column 1 (index 0); red threatens nothing.
  const char* win = "121312";
  // Red to move must block yellow's three in column 1.
  const char* block = "12131";
  // Yellow can win in column 1, and red threatens column 4 on the bottom row.
  const char* race = "151617";
  // An open position: every column is safe.
  const char* open = "44";
  const struct {
    Level level;
    const char* moves;
    int engineColumn;
    int column;          // the column whose share is checked
    double least, most;  // its share of the trials
  } cases[] = {
      {Level::Perfect, open, 5, 5, 1.0, 1.0},
      {Level::Perfect, win, 3, 3, 1.0, 1.0},
      // Medium always takes a win at once, even where the engine would not.
      {Level::Medium, win, 3, 0, 1.0, 1.0},
      // Easy takes it half the time and otherwise plays a column that neither wins nor loses.
      {Level::Easy, win, 0, 0, 0.45, 0.55},
      // A column that lets the opponent win at once is never picked: both block.
      {Level::Medium, block, 0, 0, 1.0, 1.0},
      {Level::Easy, block, 0, 0, 1.0, 1.0},
      // A win declined at Easy still blocks the opponent's.
      {Level::Easy, race, 0, 3, 0.45, 0.55},
      // Away from the engine's column: Medium 1 in 4 picks at random (6 of 7 columns differ),
      // Easy 2 in 3.
      {Level::Medium, open, 3, 3, 1.0 - 0.25 * 6 / 7 - 0.03, 1.0 - 0.25 * 6 / 7 + 0.03},
      {Level::Easy, open, 3, 3, 1.0 - 2.0 / 3 * 6 / 7 - 0.03, 1.0 - 2.0 / 3 * 6 / 7 + 0.03},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << LevelName(c.level) << " " << c.moves);
    std::array<int, 7> counts = Tally(c.level, c.moves, c.engineColumn, kTrials);
    double share = static_cast<double>(counts[c.column]) / kTrials;
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
    if (c.moves == race) {
      EXPECT_EQ(counts[0] + counts[3], kTrials);
    }
  }
}

TEST(LevelNameTest, NamesRoundTripAndCycle) {
  for (Level level : {Level::Perfect, Level::Medium, Level::Easy}) {
    EXPECT_EQ(LevelFromName(LevelName(level)), level);
  }
  EXPECT_EQ(LevelFromName("EASY"), Level::Easy);
  EXPECT_FALSE(LevelFromName("hard"));
  EXPECT_FALSE(LevelFromName(""));
  EXPECT_EQ(NextLevel(Level::Perfect), Level::Medium);
  EXPECT_EQ(NextLevel(Level::Medium), Level::Easy);
  EXPECT_EQ(NextLevel(Level::Easy), Level::Perfect);
}

// Whole games through the game record, each side at its level; the engine's column comes from
// the real library. The winner: 1, 2, 0 for a draw, -1 when the engine gave no answer.
class LevelGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadEngine();
    // A request left running by an earlier test would make the engine refuse ours as busy.
    while (engine.callsInFlight.load() > 0) {
      CancelEngine();
      SDL_Delay(2);
    }
    ASSERT_GE(CallEngine(&EngineLibrary::chooseMoveFn, ""), 1) << "the engine gave no answer";
  }
  void TearDown() override { game.gameRecord.ResetRecord(); }

  static int PlayGame(Level first, Level second, std::mt19937& random) {
    game.gameRecord.ResetRecord();
    GameRecord& r = game.gameRecord;
    while (!r.gameOver) {
      uint32_t player = r.moveCount % 2 == 0 ? 1 : 2;
      int32_t answer = CallEngine(&EngineLibrary::chooseMoveFn, r.moves);
      if (answer < 1) return -1;
      int column = LevelColumn(player == 1 ? first : second, r.moves, answer - 1, random);
      if (!game.gameRecord.RecordMove(column, player)) return -1;
    }
    return r.won ? (r.moveCount % 2 == 1 ? 1 : 2) : 0;
  }

  // Wins of each side and draws over `games` games.
  static std::array<int, 3> Results(Level first, Level second, int games) {
    std::mt19937 random(2024);
    std::array<int, 3> results{};  // draws, first, second
    for (int i = 0; i < games; ++i) {
      int winner = PlayGame(first, second, random);
      EXPECT_GE(winner, 0) << "game " << i << ": " << game.gameRecord.moves;
      if (winner >= 0) ++results[winner];
    }
    return results;
  }
};

constexpr int kGames = 10;

TEST_F(LevelGamesTest, PerfectNeverLosesAGameItOpens) {
  for (Level opponent : {Level::Easy, Level::Medium}) {
    std::array<int, 3> results = Results(Level::Perfect, opponent, kGames);
    EXPECT_EQ(results[1], kGames) << "against " << LevelName(opponent) << ": draws " << results[0]
                                  << ", lost " << results[2];
  }
}

TEST_F(LevelGamesTest, EasyLosesARealShareToAPerfectOpponent) {
  std::array<int, 3> results = Results(Level::Easy, Level::Perfect, kGames);
  EXPECT_GE(results[2], kGames / 3) << "Easy won " << results[1] << ", drew " << results[0];
}

// In the game: the person's opponent plays at the level, the right button at full strength.
class LevelInPlayTest : public PlayFixture {
 protected:
  void TearDown() override {
    game.currentLevel = Level::Perfect;
    PlayFixture::TearDown();
  }

  // The column the computer plays for yellow, who wins at once in column 1, asked for with
  // the right button or (as the person's opponent) by switching to play against the computer.
  int ComputerColumn(bool rightButton) {
    SettleEngine();
    game.pendingDrops.clear();
    game.LoadMoveString("121213");
    game.gameRecord.mode = TwoPlayers;
    if (rightButton) {
      game.gameRecord.mode = VersusComputer;
      Click(SDL_BUTTON_RIGHT, ColumnX(3), layout.boardRect.y + 10);
    } else {
      Tap(SDLK_F2);
    }
    if (!PlayUntil([] { return DiscsSettled(7); }, 20000)) return -1;
    return game.gameRecord.moves[6] - '1';
  }
};

TEST_F(LevelInPlayTest, OpponentPlaysAtTheLevelAndTheRightButtonPerfectly) {
  // The level's choices from a fixed seed: a failure comes back on every run.
  constexpr uint32_t kSeed = 1216;
  SCOPED_TRACE(testing::Message() << "level choices seeded with " << kSeed);
  game.SeedLevelChoices(kSeed);
  ASSERT_EQ(ComputerColumn(true), 0) << "the full-strength computer missed the immediate win";
  game.currentLevel = Level::Easy;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ComputerColumn(true), 0);
  // Easy misses the win half the time: ten wins in a row come from one seed in a thousand.
  int missed = 0;
  for (int i = 0; i < 10; ++i) missed += ComputerColumn(false) != 0;
  EXPECT_GT(missed, 0);
}

}  // namespace
}  // namespace tavik
