// Value-preserving play against truth: on every position of the shared benchmark files the
// chosen column keeps the position's class, and the first value reported for every column is the
// class of the position after it.
#include <fstream>
#include <sstream>

#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

// A callback value as -1, 0 or 1 for the player to move.
int32_t ForMover(int32_t value, bool firstMoves) {
  if (value == -1) return 0;
  return (value == 1) == firstMoves ? 1 : -1;
}

class PlayAgainstTruth : public ReportingTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void CheckFile(const std::string& name) {
    std::ifstream file(std::string(ENGINE_TEST_DATA_DIR) + "/" + name);
    ASSERT_TRUE(file.is_open()) << name;
    std::string line;
    int32_t positions = 0;
    int32_t failures = 0;
    while (std::getline(file, line) && failures < 10) {
      std::istringstream fields(line);
      std::string moves;
      int32_t score = 0;
      ASSERT_TRUE(fields >> moves >> score) << line;
      const int32_t positionClass = (score > 0) - (score < 0);
      const bool firstMoves = moves.size() % 2 == 0;
      const auto truth = TrueColumnValues(moves);
      ++positions;

      const int32_t column = ChooseFor(moves.c_str());
      const bool legal = column >= 1 && column <= kColumnCount && truth[column - 1] != 2;
      if (!legal || ForMover(truth[column - 1], firstMoves) != positionClass) {
        ADD_FAILURE() << line << ": ChooseMove answered " << column;
        ++failures;
      }

      Reports.clear();
      EvaluateFor(moves.c_str());
      if (FirstValues() != truth) {
        std::ostringstream values;
        for (int32_t c = 0; c < kColumnCount; ++c) {
          values << ' ' << FirstValues()[c] << '/' << truth[c];
        }
        ADD_FAILURE() << line << ": Evaluate reported (engine/truth)" << values.str();
        ++failures;
      }
    }
    EXPECT_EQ(positions, 1000);
  }
};

TEST_P(PlayAgainstTruth, EveryPositionOfTheFile) {
  CheckFile(GetParam());
}

INSTANTIATE_TEST_SUITE_P(, PlayAgainstTruth, ::testing::Values("end-easy.txt", "middle-easy.txt"),
                         FileTestName);

}  // namespace
}  // namespace zentu
