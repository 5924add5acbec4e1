// Where the score book holds the positions after every column, the requests answer from it: the
// classes come from it, the move is the best score (equal ones chosen among as a book answer is)
// and the scores need no search. A small book of true scores (from the public truth file) stands in
// for the committed one, which does not reach these plies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/books/score_book.h"
#include "engine/choice/column_scoring.h"
#include "engine/choice/move_classification.h"
#include "engine/position/column_sets.h"
#include "engine/search/value_conventions.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

struct ScoredLine {
  const char* moves;
  TColumnScores scores;
};

// Off the result and move books (plies 12 and 13).
constexpr ScoredLine kUniqueBest = {"3721447555541", {1, 5, 11, 12, 5, 4, 5}};
constexpr ScoredLine kTiedBest = {"267372146657", {-12, -12, -2, -2, -2, -12, -5}};

// A score book file holding the position after every column of each line, and the line's own
// position with its best score.
std::vector<uint8_t> ScoreBookOf(const std::vector<ScoredLine>& lines) {
  std::vector<std::vector<TScoreRecord>> plies(kBookPlies);
  const auto add = [&](const std::string& moves, int32_t score) {
    const TestPosition p = Parse(moves.c_str());
    plies[p.moveCount].push_back(MakeScoreRecord(ScoreBookKey(p.first, p.second), score));
  };
  for (const ScoredLine& line : lines) {
    add(line.moves, *std::max_element(line.scores.begin(), line.scores.end()));
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      add(line.moves + std::to_string(c), -line.scores[c - 1]);
    }
  }
  std::vector<uint8_t> bytes(kScoreBookMagic, kScoreBookMagic + sizeof(kScoreBookMagic));
  for (auto& records : plies) {
    std::sort(records.begin(), records.end());
    const auto count = static_cast<int32_t>(records.size());
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&count),
                 reinterpret_cast<const uint8_t*>(&count + 1));
  }
  for (const auto& records : plies) {
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(records.data()),
                 reinterpret_cast<const uint8_t*>(records.data() + records.size()));
  }
  return bytes;
}

TMoveClasses Classes(const char* moves) {
  const TestPosition p = Parse(moves);
  return ClassifyMoves(p.first, p.second, p.heights, p.moveCount, PlayableColumns(p.heights));
}

class ScoreBookChoice : public ReportingTest {
 protected:
  void SetUp() override {
    ReportingTest::SetUp();
    bytes_ = ScoreBookOf({kUniqueBest, kTiedBest});
    book_ = MakeScoreBookDirectory(bytes_.data(), bytes_.size());
    ASSERT_GT(book_[13].count, 0);
  }
  void TearDown() override {
    UseScoreBook(nullptr);
    ReportingTest::TearDown();
  }
  std::vector<uint8_t> bytes_;
  TScoreBook book_{};
};

TEST_F(ScoreBookChoice, ClassesComeFromTheBook) {
  // Without the book, cheap knowledge leaves columns open here (asked before any request has
  // stored their classes).
  EXPECT_NE(Classes(kTiedBest.moves).open, 0);
  UseScoreBook(&book_);
  for (const ScoredLine& line : {kUniqueBest, kTiedBest}) {
    const TMoveClasses m = Classes(line.moves);
    EXPECT_EQ(m.open, 0) << line.moves;
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      const int32_t score = line.scores[c - 1];
      const TColumnSet& set = score > 0 ? m.win : (score < 0 ? m.lose : m.draw);
      EXPECT_TRUE(HasColumn(set, c)) << line.moves << " column " << c;
    }
  }
}

TEST_F(ScoreBookChoice, TheMoveIsTheBestScore) {
  UseScoreBook(&book_);
  // Every column wins; only column 4 wins soonest.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChooseFor(kUniqueBest.moves), 4);
  // Every column loses; 3, 4 and 5 hold out longest, and asking again gets another of them.
  std::set<int32_t> chosen;
  for (int i = 0; i < 6; ++i) chosen.insert(ChooseFor(kTiedBest.moves));
  EXPECT_TRUE(std::includes(std::set<int32_t>{3, 4, 5}.begin(), std::set<int32_t>{3, 4, 5}.end(),
                            chosen.begin(), chosen.end()))
      << "chose outside the best scores";
  EXPECT_GT(chosen.size(), 1u);
}

TEST_F(ScoreBookChoice, ScoresNeedNoSearch) {
  UseScoreBook(&book_);
  for (const ScoredLine& line : {kUniqueBest, kTiedBest}) {
    const TestPosition p = Parse(line.moves);
    TColumnScores scores{};
    ASSERT_TRUE(
        ScoreColumnsFor(RequestContext(), {p.first, p.second, p.heights, p.moveCount}, scores));
    EXPECT_EQ(scores, line.scores) << line.moves;
    EXPECT_EQ(LastColumnScoreStats().solved, 0) << line.moves;
    EXPECT_EQ(LastColumnScoreStats().known, kColumnCount) << line.moves;
  }
}

}  // namespace
}  // namespace zentu
