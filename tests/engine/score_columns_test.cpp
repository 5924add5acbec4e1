// ScoreColumns through the real libzentu.so: every score against the public truth file, the
// request gate, cancellation and refused input (nothing written), and what a score says about the
// disc that ends the game.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/library/exports.h"
#include "tests/choice/long_search_position.h"
#include "tests/engine/test_positions.h"

namespace {

using Scores = std::array<int32_t, 7>;

// Never a score: shows that nothing was written.
constexpr int32_t kUntouched = 12345;
constexpr Scores kUntouchedScores = {kUntouched, kUntouched, kUntouched, kUntouched,
                                     kUntouched, kUntouched, kUntouched};

// Its scores take the solver seconds (about 2.5 s of processor time): a request that is still
// running when the test cancels it. Beyond the books, the positions after its columns too.
constexpr const char* kSlowScoresPosition = kSlowChoicePosition;

struct Engine {
  void* handle = nullptr;
  int32_t (*IsBusy)() = nullptr;
  int32_t (*Evaluate)(const char*) = nullptr;
  void (*RegisterEvaluationCallback)(ZentuEvaluationCallback) = nullptr;
  uint8_t (*Cancel)() = nullptr;
  int32_t (*ChooseMove)(const char*) = nullptr;
  int32_t (*ScoreColumns)(const char*, int32_t*) = nullptr;

  bool Load() {
    handle = dlopen(ZENTU_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    const auto bind = [this](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      return function != nullptr;
    };
    return bind(IsBusy, "IsBusy") && bind(Evaluate, "Evaluate") &&
           bind(RegisterEvaluationCallback, "RegisterEvaluationCallback") &&
           bind(Cancel, "Cancel") && bind(ChooseMove, "ChooseMove") &&
           bind(ScoreColumns, "ScoreColumns");
  }
};

class ScoreColumnsExport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(engine_.Load()) << dlerror(); }
  void SetUp() override { ASSERT_NE(engine_.handle, nullptr); }
  void TearDown() override {
    engine_.RegisterEvaluationCallback(nullptr);
    engine_.Cancel();
  }
  static Engine engine_;
};
Engine ScoreColumnsExport::engine_;

struct TruthLine {
  std::string moves;
  Scores scores;
};

// Lines "MOVES s1 ... s7", x for a full column.
std::vector<TruthLine> ReadTruth() {
  std::ifstream in(ENGINE_TEST_DATA_DIR "/scores-8-16.txt");
  EXPECT_TRUE(in) << "cannot read scores-8-16.txt";
  std::vector<TruthLine> lines;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    TruthLine truth;
    fields >> truth.moves;
    for (int32_t& score : truth.scores) {
      std::string field;
      fields >> field;
      score = field == "x" ? ZENTU_FULL_COLUMN_SCORE : std::stoi(field);
    }
    lines.push_back(truth);
  }
  return lines;
}

// Ply 12 takes seconds on two cores, so scores_bench checks it: here every line of plies 8 to 10
// (the score book's), 11 (the book's own scores bound the solves) and 13 to 16.
bool InSample(const TruthLine& line) {
  return line.moves.size() <= 11 || line.moves.size() >= 13;
}

TEST_F(ScoreColumnsExport, EveryScoreOfASampleEqualsTheTruthFile) {
  const std::vector<TruthLine> truth = ReadTruth();
  ASSERT_EQ(truth.size(), 180u);
  int checked = 0;
  for (const TruthLine& line : truth) {
    if (!InSample(line)) continue;
    Scores scores = kUntouchedScores;
    ASSERT_EQ(engine_.ScoreColumns(line.moves.c_str(), scores.data()), 0) << line.moves;
    EXPECT_EQ(scores, line.scores) << line.moves;
    ++checked;
  }
  EXPECT_EQ(checked, 162);
}

// The classes Evaluate reports afterwards agree with the signs of the scores, in the exported
// convention: the mover here is the second player.
TEST_F(ScoreColumnsExport, ScoresAgreeWithTheReportedClasses) {
  static std::array<int32_t, 7> values;
  values.fill(0);
  engine_.RegisterEvaluationCallback([](int32_t column, int32_t value) {
    if (values[column - 1] == 0) values[column - 1] = value;
  });
  // The second player to move, column 7 full.
  const char* moves = "757523247777411";
  Scores scores{};
  ASSERT_EQ(engine_.ScoreColumns(moves, scores.data()), 0);
  EXPECT_EQ(scores[6], ZENTU_FULL_COLUMN_SCORE);
  EXPECT_EQ(engine_.Evaluate(moves), -1);
  for (int c = 0; c < 6; ++c) {
    // The mover is the second player: a winning column reports -2, a losing one 1.
    const int32_t expected = scores[c] > 0 ? -2 : (scores[c] < 0 ? 1 : -1);
    EXPECT_EQ(values[c], expected) << "column " << c + 1 << " score " << scores[c];
  }
  EXPECT_EQ(values[6], 2);
}

TEST_F(ScoreColumnsExport, RefusedInputWritesNothing) {
  const char* refused[] = {
      "8",        "0",       "4x",
      "1234567 ", "1111111", "1212121",
      "12121213", "1122334", "4444444444444444444444444444444444444444444",
  };
  for (const char* moves : refused) {
    Scores scores = kUntouchedScores;
    EXPECT_EQ(engine_.ScoreColumns(moves, scores.data()), -1) << moves;
    EXPECT_EQ(scores, kUntouchedScores) << moves;
  }
  Scores scores = kUntouchedScores;
  EXPECT_EQ(engine_.ScoreColumns(nullptr, scores.data()), -1);
  EXPECT_EQ(scores, kUntouchedScores);
  EXPECT_EQ(engine_.ScoreColumns("4", nullptr), -1);
  EXPECT_EQ(engine_.IsBusy(), 0);
}

TEST_F(ScoreColumnsExport, FullBoardIsSevenFullColumns) {
  Scores scores{};
  ASSERT_EQ(engine_.ScoreColumns(zentu::kFullDrawnBoard, scores.data()), 0);
  for (int32_t score : scores) EXPECT_EQ(score, ZENTU_FULL_COLUMN_SCORE);
}

// Holds the first callback of a request until the test lets it go.
struct Latch {
  std::mutex mutex;
  std::condition_variable changed;
  bool inside = false;
  bool released = false;
};
Latch* ActiveLatch = nullptr;

void HoldInCallback(int32_t, int32_t) {
  Latch& latch = *ActiveLatch;
  std::unique_lock lock(latch.mutex);
  if (latch.inside) return;
  latch.inside = true;
  latch.changed.notify_all();
  latch.changed.wait(lock, [&] { return latch.released; });
}

TEST_F(ScoreColumnsExport, RefusedWhileAnotherRequestRuns) {
  Latch latch;
  ActiveLatch = &latch;
  engine_.RegisterEvaluationCallback(&HoldInCallback);
  std::thread request([] { EXPECT_EQ(engine_.Evaluate(zentu::kFullDrawnBoard), -1); });
  {
    std::unique_lock lock(latch.mutex);
    latch.changed.wait(lock, [&] { return latch.inside; });
  }
  Scores scores = kUntouchedScores;
  EXPECT_EQ(engine_.ScoreColumns("652576167573172", scores.data()), -1);
  EXPECT_EQ(scores, kUntouchedScores);
  {
    std::lock_guard lock(latch.mutex);
    latch.released = true;
  }
  latch.changed.notify_all();
  request.join();
  EXPECT_EQ(engine_.ScoreColumns("652576167573172", scores.data()), 0);
}

// While the scores are being solved the gate is taken; a cancel ends the request with -1 and
// leaves the caller's array as it was.
TEST_F(ScoreColumnsExport, CancelWritesNothing) {
  Scores scores = kUntouchedScores;
  std::future<int32_t> answer = std::async(
      std::launch::async, [&] { return engine_.ScoreColumns(kSlowScoresPosition, scores.data()); });
  while (engine_.IsBusy() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the request ended before it could be cancelled";
  EXPECT_EQ(engine_.ChooseMove("4"), -1);
  Scores other = kUntouchedScores;
  EXPECT_EQ(engine_.ScoreColumns("4", other.data()), -1);
  EXPECT_EQ(other, kUntouchedScores);

  EXPECT_EQ(engine_.Cancel(), 1);
  EXPECT_EQ(engine_.IsBusy(), 0);
  EXPECT_EQ(answer.get(), -1);
  EXPECT_EQ(scores, kUntouchedScores);
}

// Which disc ends the game: a score s > 0 of the mover at ply p is a win with the mover's
// (22 - s - floor(p / 2))th disc from now; s < 0 a loss to the opponent's (22 + s - ceil(p / 2))th.
// Checked where the disc is the next one: the move string with it added is refused, a four
// already made.
TEST_F(ScoreColumnsExport, ScoresSayWithWhichDiscTheGameEnds) {
  const auto winningDisc = [](int32_t score, int32_t ply) { return 22 - score - ply / 2; };
  const auto losingDisc = [](int32_t score, int32_t ply) { return 22 + score - (ply + 1) / 2; };
  // Refused with the last column not overfilled: the last disc made four.
  const auto makesFour = [](const std::string& moves) {
    if (std::count(moves.begin(), moves.end(), moves.back()) > 6) return false;
    Scores scores{};
    return engine_.ScoreColumns(moves.c_str(), scores.data()) == -1;
  };
  // Ply 15, the second player to move: 14 wins with this disc, 13 with the one after.
  const std::string winning = "652576167573172";
  Scores scores{};
  ASSERT_EQ(engine_.ScoreColumns(winning.c_str(), scores.data()), 0);
  ASSERT_EQ(scores, (Scores{13, 13, 13, 14, 14, 13, 13}));
  EXPECT_EQ(winningDisc(14, 15), 1);
  EXPECT_EQ(winningDisc(13, 15), 2);
  EXPECT_TRUE(makesFour(winning + "4"));
  EXPECT_FALSE(makesFour(winning + "1"));

  // Ply 15 again: -13 loses to the opponent's next disc, -12 to the one after.
  const std::string losing = "625752447627533";
  ASSERT_EQ(engine_.ScoreColumns(losing.c_str(), scores.data()), 0);
  ASSERT_EQ(scores, (Scores{-13, -13, -13, -13, -12, -13, -13}));
  EXPECT_EQ(losingDisc(-13, 15), 1);
  EXPECT_EQ(losingDisc(-12, 15), 2);
  const auto opponentWinsAtOnce = [&](const std::string& moves) {
    for (char c = '1'; c <= '7'; ++c) {
      if (makesFour(moves + c)) return true;
    }
    return false;
  };
  EXPECT_TRUE(opponentWinsAtOnce(losing + "1"));
  EXPECT_FALSE(opponentWinsAtOnce(losing + "5"));
}

}  // namespace
