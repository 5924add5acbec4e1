// Who opens the next game against the computer once a finished one has cleared itself: the
// opening alternates between the person and the computer, and the person's colour follows.
#include <string>

#include "play_fixture.h"

namespace tavik {
namespace {

class OpeningTurnsTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    game.gameRecord.mode = VersusComputer;
  }

  // What the game holds, for a failure message.
  static std::string State() {
    const GameRecord& r = game.gameRecord;
    return testing::PrintToString(std::string(r.moves)) + " mode " + std::to_string(r.mode) +
           ", person " + std::to_string(game.humanSide) + ", to move " +
           std::to_string(r.currentPlayer) + ", falling " +
           std::to_string(game.pendingDrops.size());
  }

  // The person drops the winning disc in column 1, and the board clears itself.
  static void WinAndWaitForTheClearing() {
    Tap(SDLK_1);
    ASSERT_TRUE(PlayUntil([] { return game.gameRecord.gameOver; })) << "no win";
    ASSERT_TRUE(game.gameRecord.humanWon);
    ASSERT_TRUE(PlayUntil([] { return game.gameRecord.clearing; }, kClearDelayMs + 5000))
        << "the finished game did not clear itself";
    ASSERT_TRUE(PlayUntil([] { return !game.gameRecord.clearing; }, 10000));
  }
};

TEST_F(OpeningTurnsTest, TheOpenerAlternatesAndThePersonsColourFollows) {
  // The person plays yellow, who opened this game, and wins: the computer opens the next one.
  game.LoadMoveString("121212");
  ASSERT_EQ(game.humanSide, 1u);
  WinAndWaitForTheClearing();
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(1); }, 20000))
      << "the computer did not open; " << State();
  EXPECT_EQ(game.humanSide, 2u) << "the person plays red now";
  Tap(SDLK_4);
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.moveCount >= 2; }, 20000)) << State();
  EXPECT_EQ(game.gameRecord.moves[1], '4') << "the person's red disc; " << State();

  // The person plays red, whom the computer opened against, and wins: the person opens next.
  game.LoadMoveString("2121213");
  ASSERT_EQ(game.humanSide, 2u);
  WinAndWaitForTheClearing();
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_NE(game.Request().kind, ChooseMoveRequest) << "the computer was asked to open";
  Tap(SDLK_4);
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(2); }, 20000))
      << "no disc and answer; " << State();
  EXPECT_EQ(game.gameRecord.moves[0], '4') << "the person's disc opened the game";
  EXPECT_EQ(game.humanSide, 1u) << "the person plays yellow now";
}

}  // namespace
}  // namespace tavik
