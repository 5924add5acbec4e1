// The review as a person meets it: V over a game against the real engine, stepping with the keys
// and the wheel, the values filling in, and the game standing still until the review ends.
#include <gtest/gtest.h>

#include <string>

#include "input/commands.h"
#include "model/status_line.h"
#include "play_fixture.h"
#include "tests/choice/long_search_position.h"

namespace tavik {
namespace {

class ReviewFlowTest : public PlayFixture {
 protected:
  void TearDown() override {
    game.LeaveReview();
    PlayFixture::TearDown();
  }

  static void Wheel(int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    SDL_PushEvent(&event);
  }

  static bool Analysed() { return game.review.AnalysedCount() == game.review.MoveCount(); }
};

TEST_F(ReviewFlowTest, HoldsTheGameWhileItStepsAndLeavesItExactlyAsItWas) {
  game.LoadMoveString("1212");
  Tap(SDLK_1);
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.moveCount == 5; }));
  // The computer is thinking about its answer when the review begins.
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return game.InReview(); }));
  const std::string moves = game.gameRecord.moves;
  const uint32_t clock = game.Now();
  const uint32_t side = game.humanSide;

  ASSERT_TRUE(PlayUntil(Analysed, 10000));
  PlayFor(300);
  EXPECT_EQ(game.gameRecord.moveCount, 5u) << "the computer moved during the review";
  EXPECT_EQ(game.Now(), clock) << "the game's clock ran during the review";
  EXPECT_EQ(game.review.MoveCount(), 5);
  EXPECT_EQ(game.review.Shown(), 5);

  Tap(SDLK_LEFT);
  Tap(SDLK_LEFT);
  ASSERT_TRUE(PlayUntil([] { return game.review.Shown() == 3; }));
  Tap(SDLK_HOME);
  ASSERT_TRUE(PlayUntil([] { return game.review.Shown() == 0; }));
  Tap(SDLK_END);
  ASSERT_TRUE(PlayUntil([] { return game.review.Shown() == 5; }));
  Wheel(1);  // away from the person: one move back
  ASSERT_TRUE(PlayUntil([] { return game.review.Shown() == 4; }));
  EXPECT_EQ(beeps, 0);
  Tap(SDLK_RIGHT);
  Tap(SDLK_RIGHT);  // past the end: a beep, nothing else
  ASSERT_TRUE(PlayUntil([] { return beeps == 1; }));
  EXPECT_EQ(game.review.Shown(), 5);
  EXPECT_EQ(game.gameRecord.moves, moves);

  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return !game.InReview(); }));
  EXPECT_EQ(game.gameRecord.moves, moves);
  EXPECT_EQ(game.humanSide, side);
  // The game goes on where it stood: the computer answers the threat.
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(6); }, 10000));
  EXPECT_STREQ(game.gameRecord.moves, "121211");
}

TEST_F(ReviewFlowTest, NamesTheMistakeAndTheColumnThatKeptTheWin) {
  game.LoadMoveString("3");
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return game.InReview() && Analysed(); }, 10000))
      << game.review.AnalysedCount() << " failed " << game.ReviewAnalysisFailed() << " running "
      << game.ReviewAnalysisRunning();
  EXPECT_EQ(game.review.Summary(),
            "Yellow's 1st move (column 3) gave away the win — column 4 kept it");
  EXPECT_EQ(game.review.VerdictOf(0), Verdict::Mistake);
  Tap(SDLK_HOME);
  ASSERT_TRUE(PlayUntil([] { return game.review.Shown() == 0; }));
  EXPECT_EQ(game.review.Summary(), "Review: 1 mistake (Yellow 1, Red 0)");
  Tap(SDLK_ESCAPE);
  ASSERT_TRUE(PlayUntil([] { return !game.InReview(); }));
  EXPECT_STREQ(game.gameRecord.moves, "3");
}

// After the values, the exact scores: the shown move's position first.
TEST_F(ReviewFlowTest, TheShownMoveGetsItsExactScoresFirst) {
  game.LoadMoveString("7422341735647741166133573473242566");
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return game.InReview() && Analysed(); }, 20000));
  ASSERT_TRUE(PlayUntil([] { return game.review.ValuesBefore(33).scored; }, 10000));
  const PositionValues& last = game.review.ValuesBefore(33);
  for (int c = 0; c < kColumns; ++c) {
    if (last.values[c] == kValueFull) continue;
    // Yellow moved first: a positive score for Red (to move) is a red win.
    int32_t expected = last.scores[c] > 0   ? kValueSecondWins
                       : last.scores[c] < 0 ? kValueFirstWins
                                            : kValueDraw;
    EXPECT_EQ(last.values[c], expected) << "column " << c + 1;
  }
}

// With values shown, the exact scores follow them: the status line says how the game ends with
// perfect play (the position's score is 1 in the public benchmark set: Yellow wins with the last
// disc, their 4th from now), and the review's offer appears once a game is over.
TEST_F(ReviewFlowTest, ValuesShownSayHowSoonTheGameIsWon) {
  game.LoadMoveString("7422341735647741166133573473242566");
  if (!game.gameRecord.showHints) ToggleHints(game);
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.shared->scoresKnown.load(); }, 10000));
  EXPECT_NE(StatusLineText(game).find(" · Yellow wins in 4 with perfect play"), std::string::npos)
      << StatusLineText(game);
  ToggleHints(game);
  EXPECT_EQ(StatusLineText(game).find("perfect play"), std::string::npos);

  game.gameRecord.mode = TwoPlayers;
  game.LoadMoveString("1212121");  // four in column 1
  ASSERT_TRUE(game.gameRecord.gameOver);
  EXPECT_NE(StatusLineText(game).find("V: review"), std::string::npos) << StatusLineText(game);
}

// Where the exact scores take longer than their budget (here shortened so that a position
// beyond the score book reaches it), the bars keep their values alone, and the engine is left idle.
TEST_F(ReviewFlowTest, ExactScoresThatTakeTooLongAreLeftOut) {
  // Ply 12: its values and the search of its replies take about half a second, its exact scores
  // about a second.
  constexpr const char* kSlowScoresPosition = "565616636731";
  constexpr uint32_t kShortBudgetMs = 30;
  struct ShortBudget {
    ShortBudget() { hintScoreBudgetMs = kShortBudgetMs; }
    ~ShortBudget() { hintScoreBudgetMs = kHintScoreBudgetMs; }
  } shortBudget;
  game.LoadMoveString(kSlowScoresPosition);
  if (!game.gameRecord.showHints) ToggleHints(game);
  const uint32_t start = SDL_GetTicks();
  ASSERT_TRUE(PlayUntil([] { return !EngineBusy(); }, 60000));
  EXPECT_FALSE(game.gameRecord.shared->scoresKnown.load());
  EXPECT_GE(SDL_GetTicks() - start, kShortBudgetMs) << "no exact scores were asked for";
  for (const auto& value : game.gameRecord.columnValues) EXPECT_NE(value.load(), 0);
  ToggleHints(game);
}

// The values shown for the game's position keep the engine busy for long; the review does not
// wait for them, and they are asked for again afterwards.
TEST_F(ReviewFlowTest, AnEvaluationThatRunsLongGivesWayAndStartsAgainAfterwards) {
  game.LoadMoveString(kLongSearchPosition);
  if (!game.gameRecord.showHints) ToggleHints(game);
  ASSERT_TRUE(PlayUntil([] { return EngineBusy(); }));
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return game.InReview() && Analysed(); }, 30000))
      << game.review.AnalysedCount() << " of " << game.review.MoveCount();
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return !game.InReview(); }));
  EXPECT_EQ(game.Request().kind, EvaluateRequest);
  EXPECT_NE(game.Request().serial, 0u);
  EXPECT_TRUE(EngineBusy()) << "the evaluation of the game's position did not start again";
  ToggleHints(game);
}

TEST_F(ReviewFlowTest, AnEmptyBoardReviewsTheLastGameAndNothingBeeps) {
  game.Reset();
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return beeps == 1; }));
  EXPECT_FALSE(game.InReview());

  game.LoadMoveString("4455");
  game.NewGame();  // the game is set aside; the board is empty
  ASSERT_EQ(game.gameRecord.moveCount, 0u);
  Tap(SDLK_v);
  ASSERT_TRUE(PlayUntil([] { return game.InReview(); }));
  EXPECT_EQ(game.review.Moves(), "4455");
}

}  // namespace
}  // namespace tavik
