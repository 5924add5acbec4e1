// The first game from the command line: two people, skipped letters and refused moves.
#include "shell/first_game.h"

#include <gtest/gtest.h>

#include "model/game_record.h"
#include "model/idle_timer.h"
#include "play_fixture.h"

namespace tavik {
namespace {

TEST(FirstGameTest, CommandLineMoves) {
  const struct {
    const char* argument;
    const char* moves;
    int32_t currentPlayer;
  } cases[] = {
      {"4x44", "444", 2},
      {"1111111", "111111", 1},    // a seventh disc does not fit
      {"12121212", "1212121", 2},  // nothing after the line of four
      {"", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    InitialiseRecord();
    SetUpFirstGame(c.argument);
    EXPECT_EQ(gameRecord.mode, TwoPlayers);
    EXPECT_STREQ(gameRecord.moves, c.moves);
    EXPECT_EQ(gameRecord.currentPlayer, c.currentPlayer);
    EXPECT_TRUE(gameRecord.earlierGames.empty());
  }
}

TEST(FirstGameTest, WithoutArgumentANewGameAgainstTheComputer) {
  InitialiseRecord();
  SetUpFirstGame(nullptr);
  EXPECT_EQ(gameRecord.mode, VersusComputer);
  EXPECT_EQ(gameRecord.moveCount, 0u);
  EXPECT_EQ(gameRecord.currentPlayer, 1);
  StopIdleTimer();
  SettleEngine();  // the new game started an engine request
}

TEST(FirstGameTest, ValuesRememberedAsShownAreWorkedOut) {
  LoadEngine();
  InitialiseRecord();
  gameRecord.showHints = true;
  SetUpFirstGame("121212");  // yellow wins at once in column 1
  uint32_t start = SDL_GetTicks();
  while (gameRecord.columnValues[0].load() == 0 && SDL_GetTicks() - start < 5000) SDL_Delay(5);
  EXPECT_EQ(gameRecord.columnValues[0].load(), 1);
  SettleEngine();
  gameRecord.showHints = false;
}

}  // namespace
}  // namespace tavik
