// The engine against facts it did not produce: random positions of plies 8 to 16, each with the
// exact score of every column from the public reference solver. The solver the engine uses off
// the books also made the books and referees the other choice tests, so a fault of it would agree
// with itself there; here every column Evaluate reports must have the scored class, and the
// column ChooseMove plays must keep the position's value. TAVIK_SCORES_EVERY=N checks every Nth
// position only (the sanitizer runs use it).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

constexpr int32_t kFull = 100;  // a full column's score

// One line of the file: a move string and seven scores for the player who plays the column
// (positive wins, 0 draws, negative loses; `x` a full column).
struct ScoredPosition {
  std::string moves;
  std::array<int32_t, kColumnCount> scores{};
};

bool ParseLine(const std::string& line, ScoredPosition& position) {
  std::istringstream fields(line);
  if (!(fields >> position.moves)) return false;
  for (int32_t& score : position.scores) {
    std::string field;
    if (!(fields >> field)) return false;
    score = field == "x" ? kFull : std::atoi(field.c_str());
  }
  return true;
}

// The callback value a scored column must get: 1 the move wins for the first player, -2 for the
// second, -1 draws, 2 full.
int32_t ExpectedValue(int32_t score, bool firstMoves) {
  if (score == kFull) return 2;
  if (score == 0) return -1;
  return (score > 0) == firstMoves ? 1 : -2;
}

int32_t Sign(int32_t score) {
  return (score > 0) - (score < 0);
}

int32_t EveryNth() {
  const char* text = std::getenv("TAVIK_SCORES_EVERY");
  const int32_t every = text != nullptr ? std::atoi(text) : 1;
  return every >= 1 ? every : 1;
}

using ScoredColumns = ReportingTest;

TEST_F(ScoredColumns, EvaluateAndChooseMoveAgreeWithTheReferenceScores) {
  std::ifstream file(std::string(ENGINE_TEST_DATA_DIR) + "/scores-8-16.txt");
  ASSERT_TRUE(file.is_open());
  const int32_t every = EveryNth();
  std::string line;
  int32_t lines = 0;
  int32_t failures = 0;
  std::array<int32_t, 17> checkedPerPly{};
  while (std::getline(file, line) && failures < 10) {
    ScoredPosition position;
    ASSERT_TRUE(ParseLine(line, position)) << line;
    if (lines++ % every != 0) continue;
    ASSERT_LT(position.moves.size(), checkedPerPly.size()) << line;
    ++checkedPerPly[position.moves.size()];
    const bool firstMoves = position.moves.size() % 2 == 0;
    std::array<int32_t, kColumnCount> truth{};
    int32_t best = -1;
    for (int32_t c = 0; c < kColumnCount; ++c) {
      truth[c] = ExpectedValue(position.scores[c], firstMoves);
      if (position.scores[c] != kFull) best = std::max(best, Sign(position.scores[c]));
    }

    const int32_t column = ChooseFor(position.moves.c_str());
    if (column < 1 || column > kColumnCount || position.scores[column - 1] == kFull ||
        Sign(position.scores[column - 1]) != best) {
      ADD_FAILURE() << line << ": ChooseMove answered " << column;
      ++failures;
    }

    Reports.clear();
    EvaluateUntilKnown(position.moves.c_str());
    // Every report counts, not only the first of a column: a column reported with two different
    // values is wrong once.
    bool wrong = FirstValues() != truth;
    for (auto [c, value] : Reports) wrong = wrong || value != truth[c - 1];
    if (wrong) {
      std::ostringstream values;
      for (auto [c, value] : Reports) values << ' ' << c << ':' << value;
      values << " (expected";
      for (int32_t value : truth) values << ' ' << value;
      ADD_FAILURE() << line << ": Evaluate reported" << values.str() << ")";
      ++failures;
    }
  }
  EXPECT_EQ(lines, 180);
  // A sample still reaches every ply of the file.
  for (int32_t ply = 8; ply <= 16; ++ply) EXPECT_GT(checkedPerPly[ply], 0) << "ply " << ply;
}

}  // namespace
}  // namespace zentu
