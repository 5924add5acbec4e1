// The move-choice driver: known and forced answers, the random pick, the repeat-request memory.
#include <set>

#include "engine/choice/move_choice_driver.h"
#include "engine/library/exports.h"
#include "engine/library/random_generator.h"
#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

using MoveChoice = ReportingTest;

// Every answer the position gets in many requests: those whose pick is random vary.
std::set<int32_t> Answers(const char* moves, int32_t requests = 40) {
  std::set<int32_t> answers;
  for (int32_t i = 0; i < requests; ++i) answers.insert(ChooseFor(moves));
  return answers;
}

TEST_F(MoveChoice, EmptyBoardPlaysTheCentreAndReportsItsClassesFirst) {
  EXPECT_EQ(ChooseFor(""), 4);
  ASSERT_GE(Reports.size(), 7u);
  EXPECT_EQ(std::vector(Reports.begin(), Reports.begin() + 7),
            (std::vector<std::pair<int32_t, int32_t>>{
                {1, -2}, {2, -2}, {3, -1}, {4, 1}, {5, -1}, {6, -2}, {7, -2}}));
}

TEST_F(MoveChoice, ForcedAnswers) {
  // Wins at once in 3 or 7, either of them at random.
  EXPECT_EQ(Answers("445566"), (std::set<int32_t>{3, 7}));
  // Blocks the only threat, in 4.
  EXPECT_EQ(Answers("11223", 5), (std::set<int32_t>{4}));
  // Nothing to play on a full board.
  Reports.clear();
  EXPECT_EQ(ChooseFor(kFullDrawnBoard), -1);
  for (int32_t c = 1; c <= kColumnCount; ++c) EXPECT_EQ(Reports[c - 1], std::pair(c, 2));
}

TEST_F(MoveChoice, ASingleCandidateLeavesTheRepeatMemoryAlone) {
  ChooseFor("445566");
  const TRepeatMemory before = LastAnswered();
  EXPECT_EQ(ChooseFor("11223"), 4);
  const TRepeatMemory after = LastAnswered();
  EXPECT_EQ(after.first, before.first);
  EXPECT_EQ(after.second, before.second);
  EXPECT_EQ(after.answer, before.answer);
}

TEST_F(MoveChoice, ARepeatedRequestGetsAnotherCandidateWithoutSearching) {
  // Three winning columns, 1, 3 and 6, all known once the position has been evaluated.
  const char* moves = "1552364512263757";
  ExpectNoBookAnswer(moves);
  EvaluateFor(moves);
  const std::set<int32_t> wins{1, 3, 6};
  const int32_t first = ChooseFor(moves);
  EXPECT_TRUE(wins.count(first)) << first;
  EXPECT_EQ(LastAnswered().answer, first);

  Reports.clear();
  const int32_t second = ChooseFor(moves);
  EXPECT_TRUE(wins.count(second)) << second;
  EXPECT_NE(second, first);
  // Only the classification reported: no search proved anything.
  EXPECT_EQ(Reports.size(), 7u);
  // Only the last answer is excluded.
  EXPECT_NE(ChooseFor(moves), second);
}

TEST_F(MoveChoice, ACancelThatLandsAfterTheChoiceLeavesNoMemory) {
  // The position of the test above and its mirror image: three winning columns each, so that
  // the answer is remembered.
  const char* moves = "1552364512263757";
  const char* mirror = "7336524376625131";
  EvaluateFor(moves);
  EvaluateFor(mirror);
  ChooseFor(mirror);
  const TRepeatMemory before = LastAnswered();
  ASSERT_EQ(before.first, Parse(mirror).first);
  // The cancel is raised once the choice is made: its flag for the searches comes too late, and
  // the request ends as cancelled.
  CancelRequested = true;
  EXPECT_EQ(ChooseMove(moves), -1);
  CancelRequested = false;
  const TRepeatMemory after = LastAnswered();
  EXPECT_EQ(after.first, before.first);
  EXPECT_EQ(after.answer, before.answer);

  // The next request for it searches as if it came first, and is remembered.
  const int32_t answer = ChooseMove(moves);
  EXPECT_TRUE(answer == 1 || answer == 3 || answer == 6) << answer;
  EXPECT_EQ(LastAnswered().answer, answer);
  EXPECT_NE(LastAnswered().first, before.first);
}

TEST(RandomColumnFrom, DrawsOnlyFromTheSet) {
  SeedRandom(12345);
  EXPECT_EQ(RandomColumnFrom(RequestContext(), 0), -1);
  EXPECT_EQ(RandomColumnFrom(RequestContext(), ColumnBit(3)), 3);
  std::array<int32_t, kColumnCount + 1> counts{};
  for (int32_t i = 0; i < 7000; ++i)
    ++counts[RandomColumnFrom(RequestContext(), ColumnBit(2) | ColumnBit(7))];
  EXPECT_EQ(counts[2] + counts[7], 7000);
  EXPECT_GT(counts[2], 3000);
  EXPECT_GT(counts[7], 3000);
}

}  // namespace
}  // namespace zentu
