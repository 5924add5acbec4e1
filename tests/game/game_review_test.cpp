// The review's judgement of moves, against values that are known: the opening's well-known
// values, positions of plies 8 to 16 with the seven exact scores from an outside solver, and
// late games solved to the end with the engine's own solver.
#include "model/game_review.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/search/solver/solver.h"

namespace tavik {
namespace {

using Scores = std::array<int32_t, kColumns>;
constexpr int32_t kFull = 1000;  // stands for a full column in these tables

// The seven exact scores of `moves` from the outside solver's file, if it holds the position.
std::optional<Scores> TruthScores(const std::string& moves) {
  std::ifstream file(std::string(TAVIK_TEST_DATA) + "/scores-8-16.txt");
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string position;
    fields >> position;
    if (position != moves) continue;
    Scores scores{};
    for (auto& score : scores) {
      std::string field;
      fields >> field;
      score = field == "x" ? kFull : std::stoi(field);
    }
    return scores;
  }
  return std::nullopt;
}

// The seven exact scores of a late position, by the engine's solver.
Scores SolvedScores(const std::string& moves) {
  static solver::TranspositionTable table(solver::TranspositionTable::BucketBitsForMebibytes(16));
  solver::Solver solver(table);
  solver::Board board;
  EXPECT_TRUE(board.PlayMoves(moves)) << moves;
  Scores scores{};
  for (int c = 0; c < kColumns; ++c) {
    if (!board.CanPlay(c)) {
      scores[c] = kFull;
    } else if (board.IsWinningColumn(c)) {
      scores[c] = solver::WinNowScore(static_cast<int>(moves.size()));
    } else {
      solver::Board after = board;
      after.Play(c);
      scores[c] = -solver.Score(after);
    }
  }
  return scores;
}

TEST(GameReview, JudgesAMoveAgainstTheValuesOfThePositionBeforeIt) {
  // The empty board's exact scores are well known: only the centre wins.
  const Scores opening = {-2, -1, 0, 1, 0, -1, -2};
  struct Case {
    std::string before;
    std::optional<Scores> scores;
    char column;
    Verdict verdict;
    std::string words;
  };
  const Case cases[] = {
      {"", opening, '3', Verdict::Mistake,
       "Yellow's 1st move (column 3) gave away the win — column 4 kept it"},
      {"", opening, '1', Verdict::Mistake,
       "Yellow's 1st move (column 1) turned the win into a loss — column 4 kept it"},
      {"", opening, '4', Verdict::Fine, "Yellow's 1st move (column 4) kept the win (in 21)"},
      // Ply 8: column 3 wins, column 5 draws.
      {"23541772", TruthScores("23541772"), '5', Verdict::Mistake,
       "Yellow's 5th move (column 5) gave away the win — column 3 kept it"},
      // Column 4 wins at once; column 3 wins too, but only with Yellow's 15th disc from now.
      {"25126531", TruthScores("25126531"), '3', Verdict::Inaccuracy,
       "Yellow's 5th move (column 3) kept the win, but in 15 instead of in 1 — column 4 won "
       "sooner"},
      // Red to move at ply 9: columns 3, 4 and 6 win, the others lose.
      {"663414352", TruthScores("663414352"), '1', Verdict::Mistake,
       "Red's 5th move (column 1) turned the win into a loss — columns 3, 4 and 6 kept it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + c.column);
    ASSERT_TRUE(c.scores.has_value());
    GameReview review;
    review.Start(c.before + c.column);
    int32_t ply = static_cast<int32_t>(c.before.size());
    EXPECT_EQ(review.VerdictOf(ply), Verdict::Unknown);
    ASSERT_TRUE(review.SetScores(ply, *c.scores));
    EXPECT_EQ(review.VerdictOf(ply), c.verdict);
    EXPECT_EQ(review.Describe(ply), c.words);
    EXPECT_EQ(review.Summary(), c.words);  // the last move is shown
  }
}

TEST(GameReview, WithoutExactScoresAKeptWinIsFineAndMistakesStillShow) {
  GameReview review;
  review.Start("253");
  // Yellow to move at ply 2; only the value classes are known.
  const std::array<int32_t, kColumns> values = {kValueSecondWins, kValueDraw,      kValueFirstWins,
                                                kValueFirstWins,  kValueFirstWins, kValueDraw,
                                                kValueSecondWins};
  ASSERT_TRUE(review.SetValues(2, values));
  EXPECT_EQ(review.VerdictOf(2), Verdict::Fine);
  EXPECT_EQ(review.Describe(2), "Yellow's 2nd move (column 3) kept the win");
  EXPECT_EQ(review.ValueAfter(2), kValueFirstWins);
  EXPECT_EQ(review.KeepingColumns(2), (std::vector<int32_t>{2, 3, 4}));
  review.Start("252");
  ASSERT_TRUE(review.SetValues(2, values));
  EXPECT_EQ(review.Describe(2),
            "Yellow's 2nd move (column 2) gave away the win — columns 3, 4 and 5 kept it");
}

// A drawn game from a late position, played to the end by the solver: no mistakes. The same game
// with a move that loses the draw at the last moment has exactly one, at that move.
TEST(GameReview, FindsTheOneMistakeOfALateGame) {
  const std::string start = "23163416124767223154467471272416755633";  // a draw, Red to move
  std::string perfect = start;
  std::vector<Scores> scores;
  while (perfect.size() < static_cast<size_t>(kCells)) {
    Scores s = SolvedScores(perfect);
    scores.push_back(s);
    int best = 0;
    for (int c = 0; c < kColumns; ++c) {
      if (s[c] != kFull && (s[best] == kFull || s[c] > s[best])) best = c;
    }
    ASSERT_EQ(s[best], 0) << perfect;
    perfect += static_cast<char>('1' + best);
  }
  GameReview review;
  review.Start(perfect);
  for (size_t i = 0; i < scores.size(); ++i) {
    ASSERT_TRUE(review.SetScores(static_cast<int32_t>(start.size() + i), scores[i]));
  }
  EXPECT_EQ(review.MistakeCount(), 0);
  EXPECT_EQ(review.ValueAfter(kCells - 1), kValueDraw);

  // The last position where a move loses while the draw was there.
  for (int i = static_cast<int>(scores.size()) - 1; i >= 0; --i) {
    int losing = -1;
    for (int c = 0; c < kColumns; ++c) {
      if (scores[i][c] != kFull && scores[i][c] < 0) losing = c;
    }
    if (losing < 0) continue;
    int32_t ply = static_cast<int32_t>(start.size()) + i;
    std::string game = perfect.substr(0, ply) + static_cast<char>('1' + losing);
    review.Start(game);
    ASSERT_TRUE(review.SetScores(ply, scores[i]));
    EXPECT_EQ(review.MistakeCount(), 1);
    EXPECT_EQ(review.VerdictOf(ply), Verdict::Mistake);
    EXPECT_NE(review.Describe(ply).find("gave away the draw"), std::string::npos)
        << review.Describe(ply);
    return;
  }
  FAIL() << "no losing move found in the game";
}

TEST(GameReview, StepsThroughTheMovesAndAnalysesTheShownOneFirst) {
  GameReview review;
  review.Start("4455x66");  // ends at the first character that is not a move
  EXPECT_EQ(review.MoveCount(), 4);
  EXPECT_EQ(review.Shown(), 4);
  EXPECT_FALSE(review.Step(1));
  EXPECT_TRUE(review.Show(-3));
  EXPECT_EQ(review.Shown(), 0);
  EXPECT_EQ(review.MovesUpTo(review.Shown()), "");
  EXPECT_EQ(review.Summary(), "Review: no mistakes so far, analysing…");

  // Most recent first, but the move on the board comes before the rest.
  EXPECT_EQ(review.NextToAnalyse(), 3);
  review.Show(2);
  EXPECT_EQ(review.MovesUpTo(review.Shown()), "44");
  EXPECT_EQ(review.NextToAnalyse(), 1);
  const std::array<int32_t, kColumns> draws = {kValueDraw, kValueDraw, kValueDraw, kValueDraw,
                                               kValueDraw, kValueDraw, kValueDraw};
  ASSERT_TRUE(review.SetValues(1, draws));
  EXPECT_EQ(review.NextToAnalyse(), 3);
  for (int32_t i : {3, 2, 0}) ASSERT_TRUE(review.SetValues(i, draws));
  EXPECT_EQ(review.NextToAnalyse(), std::nullopt);
  EXPECT_EQ(review.AnalysedCount(), 4);
  // Then the exact scores, in the same order; a position whose scores did not come is skipped.
  EXPECT_EQ(review.NextToScore(), 1);
  review.GiveUpScores(1);
  EXPECT_EQ(review.NextToScore(), 3);
  ASSERT_TRUE(review.SetScores(3, {0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(review.NextToScore(), 2);
  review.Show(0);
  EXPECT_EQ(review.Summary(), "Review: no mistakes");
}

TEST(GameReview, RefusesValuesThatDoNotFitThePosition) {
  GameReview review;
  review.Start("44");
  const std::array<int32_t, kColumns> draws = {kValueDraw, kValueDraw, kValueDraw, kValueDraw,
                                               kValueDraw, kValueDraw, kValueDraw};
  EXPECT_FALSE(review.SetValues(2, draws));  // no move after the last one
  EXPECT_FALSE(review.SetValues(-1, draws));
  auto fullPlayed = draws;
  fullPlayed[3] = kValueFull;  // the move played there cannot be in a full column
  EXPECT_FALSE(review.SetValues(0, fullPlayed));
  auto unknown = draws;
  unknown[0] = 7;
  EXPECT_FALSE(review.SetValues(0, unknown));
  // Exact scores that contradict the values already known are refused.
  ASSERT_TRUE(review.SetValues(0, draws));
  EXPECT_FALSE(review.SetScores(0, {0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(review.AnalysedCount(), 1);
  EXPECT_EQ(review.VerdictOf(0), Verdict::Fine);
}

}  // namespace
}  // namespace tavik
