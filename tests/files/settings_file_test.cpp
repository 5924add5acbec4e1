// The settings file: its path from the environment, a round trip, files that are missing,
// damaged, unreadable or cannot be written, none of which costs the game its settings, and the
// level and values a person chose coming back after a restart.
#include "files/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/saved_settings.h"
#include "input/commands.h"
#include "model/game.h"

namespace tavik {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("tavik-settings-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "tavik" / "settings").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // What ReadSettings gives, and what it printed on standard error.
  static std::pair<Settings, std::string> ReadCapturing(const std::string& file) {
    testing::internal::CaptureStderr();
    Settings settings = ReadSettings(file);
    return {settings, testing::internal::GetCapturedStderr()};
  }

  fs::path folder;
  std::string path;
};

TEST_F(SettingsFileTest, PathFollowsXdgConfigHomeElseHome) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string savedConfig = config ? config : "";
  std::string savedHome = home ? home : "";

  setenv("XDG_CONFIG_HOME", "/x/config", 1);
  EXPECT_EQ(SettingsPath(), "/x/config/tavik/settings");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(SettingsPath(), "/home/p/.config/tavik/settings");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), "/home/p/.config/tavik/settings");
  unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), "");

  if (config) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsFileTest, RoundTripCreatesTheFolderAndReplacesTheFile) {
  for (Settings settings : {Settings{Level::Easy, true, Theme::HighContrast, false, true},
                            Settings{Level::Medium, false, Theme::ColourBlind, true, false},
                            Settings{Level::Perfect, true}}) {
    ASSERT_TRUE(WriteSettings(path, settings));
    auto [read, errors] = ReadCapturing(path);
    EXPECT_EQ(read, settings);
    EXPECT_EQ(errors, "");
  }
  EXPECT_EQ(Slurp(path), "level=perfect\nvalues=shown\ntheme=classic\nsound=on\nmotion=full\n");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "tavik"), {}), 1);
}

TEST_F(SettingsFileTest, MissingGivesDefaultsSilently) {
  auto [read, errors] = ReadCapturing(path);
  EXPECT_EQ(read, Settings{});
  EXPECT_EQ(errors, "");
}

TEST_F(SettingsFileTest, DamagedOrUnreadableGivesDefaultsAndOneLine) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view content;
    bool damaged;
    Settings expected;
  } cases[] = {
      {"level=easy\nvalues=shown\n", false, {Level::Easy, true}},
      {"  level = Medium \r\n# a comment\n\ncolour=blue\n", false, {Level::Medium, false}},
      {"", false, {}},
      // A bad line costs only itself.
      {"level=hard\nvalues=shown\n", true, {Level::Perfect, true}},
      {"level=easy\nvalues=yes\n", true, {Level::Easy, false}},
      {"level easy\n", true, {}},
      {"level easy\nvalues=shown\nlevel=medium\n", true, {Level::Medium, true}},
      {"theme=high-contrast\nsound=off\nmotion=reduced\n",
       false,
       {Level::Perfect, false, Theme::HighContrast, false, true}},
      {"theme=pink\nsound=off\nmotion=slow\n",
       true,
       {Level::Perfect, false, Theme::Classic, false}},
      {"level=easy\0values=shown"sv, true, {}},
      {{}, true, {}},  // stands for a file longer than any settings file
  };
  for (const auto& c : cases) {
    std::string content = c.content.data() ? std::string(c.content) : std::string(10000, 'x');
    SCOPED_TRACE(content.substr(0, 40));
    fs::create_directories(folder / "tavik");
    std::ofstream(path, std::ios::binary) << content;
    auto [read, errors] = ReadCapturing(path);
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.damaged ? 1 : 0) << errors;
  }

  // A folder where the file should be cannot be read.
  fs::remove(path);
  fs::create_directories(path);
  auto [read, errors] = ReadCapturing(path);
  EXPECT_EQ(read, Settings{});
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFile) {
  ASSERT_TRUE(WriteSettings(path, {Level::Medium, true}));
  std::string before = Slurp(path);
  // The disk fills up while the new settings are written (in a child, where the limit holds).
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(WriteSettings(path, {Level::Easy, false}) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the write reported success";
  EXPECT_EQ(Slurp(path), before);
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    EXPECT_EQ(entry.path().filename(), "settings") << "left behind";
  }

  // A folder that cannot be made (a file is in the way) takes no settings.
  std::ofstream(folder / "blocker") << "x";
  EXPECT_FALSE(WriteSettings((folder / "blocker" / "tavik" / "settings").string(), {}));
  EXPECT_FALSE(WriteSettings("", {}));
}

// The level and values chosen by their commands come back in the next run's game. Each game
// stands for one run of the program; in a child process, because a process that has restored
// the settings writes them on every change from then on.
TEST_F(SettingsFileTest, ARestartKeepsTheLevelAndTheValuesShown) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    Game first;
    RestoreSettings(first);
    if (first.currentLevel != Level::Perfect || first.gameRecord.showHints) _exit(2);
    CycleLevel(first);
    CycleLevel(first);
    ToggleHints(first);
    if (first.currentLevel != Level::Easy || !first.gameRecord.showHints) _exit(3);
    Game next;
    RestoreSettings(next);
    _exit(next.currentLevel != Level::Easy ? 4 : !next.gameRecord.showHints ? 5 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
  const char* const failures[] = {"",
                                  "",
                                  "the first run did not start from the defaults",
                                  "the commands did not change the level and values",
                                  "the level did not come back",
                                  "the values did not come back"};
  EXPECT_EQ(WEXITSTATUS(status), 0) << failures[std::min(WEXITSTATUS(status), 5)];
  EXPECT_EQ(Slurp(path), "level=easy\nvalues=shown\ntheme=classic\nsound=on\nmotion=full\n");
}

}  // namespace
}  // namespace tavik
