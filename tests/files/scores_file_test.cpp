// The scores file: its path from the environment, a round trip, and files that are missing,
// damaged or cannot be written, none of which costs more than zeros and one line on standard
// error; a failed write keeps the old scores.
#include "files/scores_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tavik {
namespace {

namespace fs = std::filesystem;

class ScoresFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("tavik-scores-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "state" / "tavik" / "scores").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::pair<Scores, std::string> ReadCapturing(const std::string& file) {
    testing::internal::CaptureStderr();
    Scores scores = ReadScores(file);
    return {scores, testing::internal::GetCapturedStderr()};
  }

  static Scores Sample() {
    Scores scores;
    scores.versus[0] = {3, 1, 2};
    scores.versus[2] = {7, 0, 0};
    scores.twoPlayers = {4, 5, 6};
    return scores;
  }

  fs::path folder;
  std::string path;
};

TEST_F(ScoresFileTest, PathFollowsXdgStateHomeElseHome) {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  std::string savedState = state ? state : "";
  std::string savedHome = home ? home : "";

  setenv("XDG_STATE_HOME", "/x/state", 1);
  EXPECT_EQ(ScoresPath(), "/x/state/tavik/scores");
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(ScoresPath(), "/home/p/.local/state/tavik/scores");
  unsetenv("XDG_STATE_HOME");
  unsetenv("HOME");
  EXPECT_EQ(ScoresPath(), "");

  if (state) setenv("XDG_STATE_HOME", savedState.c_str(), 1);
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(ScoresFileTest, RoundTripCreatesTheFolders) {
  ASSERT_TRUE(WriteScores(path, Sample()));
  EXPECT_EQ(Slurp(path), "perfect=3 1 2\nmedium=0 0 0\neasy=7 0 0\ntwo-players=4 5 6\n");
  auto [read, errors] = ReadCapturing(path);
  EXPECT_EQ(read, Sample());
  EXPECT_EQ(errors, "");
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1)
      << "nothing left beside it";
}

TEST_F(ScoresFileTest, MissingOrDamagedGivesZeros) {
  using namespace std::string_view_literals;
  auto [missing, quiet] = ReadCapturing(path);
  EXPECT_EQ(missing, Scores{});
  EXPECT_EQ(quiet, "") << "a first run has no scores yet";

  const std::string_view damaged[] = {
      "perfect=3 1\n",            // two counts
      "perfect=3 1 x\n",          // not a number
      "perfect=-3 1 2\n",         // negative
      "perfect=3 1 2 4\n",        // four counts
      "hard=1 2 3\n",             // a level it does not know
      "perfect 3 1 2\n",          // no `=`
      "perfect=1 2 3\0easy=1"sv,  // binary
      {},                         // stands for a file longer than any scores file
  };
  for (std::string_view content : damaged) {
    std::string text = content.data() ? std::string(content) : std::string(10000, '1');
    SCOPED_TRACE(text.substr(0, 30));
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    auto [read, errors] = ReadCapturing(path);
    EXPECT_EQ(read, Scores{});
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }

  // A folder where the file should be cannot be read.
  fs::remove(path);
  fs::create_directories(path);
  auto [folderRead, errors] = ReadCapturing(path);
  EXPECT_EQ(folderRead, Scores{});
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(ScoresFileTest, UnwritableKeepsTheOldScores) {
  ASSERT_TRUE(WriteScores(path, Sample()));
  std::string before = Slurp(path);
  // The disk fills up while the new scores are written (in a child, where the limit holds).
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(WriteScores(path, Scores{}) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the write reported success";
  EXPECT_EQ(Slurp(path), before);

  // A folder that cannot be made (a file is in the way), and no path at all.
  std::ofstream(folder / "blocker") << "x";
  EXPECT_FALSE(WriteScores((folder / "blocker" / "tavik" / "scores").string(), Sample()));
  EXPECT_FALSE(WriteScores("", Sample()));
}

}  // namespace
}  // namespace tavik
