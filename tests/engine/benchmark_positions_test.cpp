// The search against positions with known exact scores: classifying every column at full depth
// must give each position's class.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/library/state.h"
#include "engine/position/column_sets.h"
#include "engine/search/root_classification.h"
#include "engine/threats/line_tables.h"
#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

// Each line: a move string and the score for the player to move (its sign is the class).
void CheckFile(const std::string& name) {
  std::ifstream file(std::string(ENGINE_TEST_DATA_DIR) + "/" + name);
  ASSERT_TRUE(file.is_open()) << name;
  std::string line;
  int32_t checked = 0;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string moves;
    int32_t score = 0;
    ASSERT_TRUE(fields >> moves >> score) << line;
    const TestPosition p = Parse(moves.c_str());
    PruneDeadLines(p.first, p.second);
    TColumnSet wins = 0, losses = 0, draws = 0;
    ClassifyColumns(RequestContext(), p.first, p.second, p.moveCount, p.heights, 42 - p.moveCount,
                    INT32_MAX, INT32_MAX, wins, losses, draws);
    const TColumnSet playable = PlayableColumns(p.heights);
    EXPECT_EQ(wins | losses | draws, playable) << line;
    EXPECT_EQ(wins & losses, 0) << line;
    EXPECT_EQ((wins | losses) & draws, 0) << line;
    if (score > 0) {
      EXPECT_NE(wins, 0) << line;
    } else if (score == 0) {
      EXPECT_EQ(wins, 0) << line;
      EXPECT_NE(draws, 0) << line;
    } else {
      EXPECT_EQ(losses, playable) << line;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 1000);
}

// One test per file.
class BenchmarkPositions : public ::testing::TestWithParam<std::string> {};

TEST_P(BenchmarkPositions, ClassifiesEveryPosition) {
  CheckFile(GetParam());
}

INSTANTIATE_TEST_SUITE_P(, BenchmarkPositions, ::testing::Values("end-easy.txt", "middle-easy.txt"),
                         FileTestName);

}  // namespace
}  // namespace zentu
