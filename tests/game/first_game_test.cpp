// The first game from the command line: two people, skipped letters and refused moves.
#include "shell/first_game.h"

#include <gtest/gtest.h>

#include "model/game.h"
#include "model/game_record.h"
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
    game.Reset();
    SetUpFirstGame(game, c.argument);
    EXPECT_EQ(game.gameRecord.mode, TwoPlayers);
    EXPECT_STREQ(game.gameRecord.moves, c.moves);
    EXPECT_EQ(game.gameRecord.currentPlayer, c.currentPlayer);
    EXPECT_TRUE(game.gameRecord.earlierGames.empty());
  }
}

TEST(FirstGameTest, WithoutArgumentANewGameAgainstTheComputer) {
  game.Reset();
  SetUpFirstGame(game, nullptr);
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
  game.StopIdleTimer();
  SettleEngine();  // the new game started an engine request
}

TEST(FirstGameTest, ValuesRememberedAsShownAreWorkedOut) {
  LoadEngine();
  game.Reset();
  game.gameRecord.showHints = true;
  SetUpFirstGame(game, "121212");  // yellow wins at once in column 1
  uint32_t start = SDL_GetTicks();
  while (game.gameRecord.columnValues[0].load() == 0 && SDL_GetTicks() - start < 5000) SDL_Delay(5);
  EXPECT_EQ(game.gameRecord.columnValues[0].load(), 1);
  SettleEngine();
  game.gameRecord.showHints = false;
}

}  // namespace
}  // namespace tavik
