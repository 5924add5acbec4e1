// Saved-game files on a real file system: the strict reader, the content a save writes, the
// round trip, and saves that fail without touching the file they were to replace.
#include "files/game_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>

namespace tavik {
namespace {

namespace fs = std::filesystem;

// A full board without a line of four.
constexpr const char* kDrawnGame = "656173566152215676422337377473141445425321";

class GameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavik-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    chmod(folder.c_str(), 0700);
    fs::remove_all(folder);
  }

  std::string Path(const std::string& name) const { return folder + "/" + name; }

  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // The folder holds exactly these names (no temporary file left behind).
  void ExpectOnly(std::initializer_list<std::string> names) const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, std::set<std::string>(names));
  }

  std::string folder;
};

// Runs `body` in a child process (after `prepare` there) and returns what it returned.
bool InChild(const std::function<void()>& prepare, const std::function<bool()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    prepare();
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Root may write anywhere; as root the child becomes the unprivileged user "nobody".
constexpr uid_t kNobody = 65534;
void DropPrivileges() {
  if (geteuid() != 0) return;
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
}

TEST(GameFileExtensionTest, OnlyAPathLongerThanTheExtension) {
  const struct {
    const char* path;
    bool marked;
  } cases[] = {
      {"a.4gp", true}, {"/x/GAME.4GP", true}, {"g.4Gp", true},  {".4gp", false},
      {"4gp", false},  {"g.4gpx", false},     {"g.txt", false}, {"g", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasGameExtension(c.path), c.marked) << c.path;
  }
}

TEST(GameFileExtensionTest, DefaultExtensionOnlyWhenTheNameHasNone) {
  const struct {
    const char* typed;
    const char* path;
  } cases[] = {
      {"/home/p/game", "/home/p/game.4gp"},
      {"/home/p/game.4gp", "/home/p/game.4gp"},
      {"/home/p/game.txt", "/home/p/game.txt"},
      {"/home/p.d/game", "/home/p.d/game.4gp"},  // a dot in a folder name is no extension
      {"game", "game.4gp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithDefaultExtension(c.typed), c.path) << c.typed;
  }
}

TEST_F(GameFileTest, ReadsOnlyStrictMoveStrings) {
  std::string fortyTwo(42, '4');
  const struct {
    const char* name;
    std::string content;
    std::optional<std::string> moves;
  } cases[] = {
      {"a.4gp", "2443", "443"},
      {"b.4GP", "2443", "443"},   // the extension in capitals
      {"c", "443", "443"},        // no extension: the bare move string
      {"d.txt", "2443", "2443"},  // no marker outside .4gp files
      {"e.4gp", "443", std::nullopt},
      {"f.4gp", "2", std::nullopt},  // an empty game
      {"g.4gp", "", std::nullopt},
      {"h.txt", "", std::nullopt},
      {"i.4gp", "2443\n", std::nullopt},  // a line end written by another program
      {"j.txt", "443\r\n", std::nullopt},
      {"k.4gp", "24 4", std::nullopt},
      {"l.4gp", "2448", std::nullopt},
      {"m.4gp",
       std::string("244\0"
                   "4",
                   5),
       std::nullopt},
      {"n.4gp", "2" + fortyTwo + "\n", fortyTwo},  // after 42 characters nothing counts
      {"o.txt", fortyTwo + "xyz", fortyTwo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(c.name), c.content);
    EXPECT_EQ(ReadGameFile(Path(c.name)), c.moves);
  }
  EXPECT_EQ(ReadGameFile(Path("missing.4gp")), std::nullopt);
  EXPECT_EQ(ReadGameFile(folder), std::nullopt);  // a folder
}

// A FIFO (or any file that is not a regular one) is refused at once: reading one would wait
// for a writer that never comes, and the window with it.
TEST_F(GameFileTest, NonRegularFilesAreRefusedWithoutWaiting) {
  const std::string fifo = Path("pipe.4gp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return ReadGameFile(fifo); });
  if (read.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
    // Let the waiting reader go, so that the test can fail instead of hanging.
    int writer = open(fifo.c_str(), O_WRONLY);
    close(writer);
    FAIL() << "reading a FIFO waited for a writer";
  }
  EXPECT_EQ(read.get(), std::nullopt);
  EXPECT_EQ(ReadGameFile("/dev/null"), std::nullopt);
}

TEST_F(GameFileTest, SavesRoundTripAndReplaceWithoutAsking) {
  const struct {
    const char* name;
    const char* moves;
    const char* content;
    bool loads;
  } cases[] = {
      {"full.4gp", kDrawnGame, nullptr, true},
      {"empty.4gp", "", "2", false},  // saved, but an empty game does not load
      {"caps.4GP", "443", "2443", true},
      {"bare", "443", "443", true},
      {"bare.txt", "4", "4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Path(c.name);
    Write(path, "old content");
    ASSERT_TRUE(WriteGameFile(path, c.moves));
    EXPECT_EQ(Read(path), c.content ? std::string(c.content) : "2" + std::string(c.moves));
    std::optional<std::string> back = ReadGameFile(path);
    EXPECT_EQ(back.has_value(), c.loads);
    if (c.loads) {
      EXPECT_EQ(*back, c.moves);
    }
  }
  ExpectOnly({"full.4gp", "empty.4gp", "caps.4GP", "bare", "bare.txt"});
}

TEST_F(GameFileTest, ReplacedFileKeepsItsPermissionsAndLinksStay) {
  std::string path = Path("game.4gp");
  Write(path, "21");
  chmod(path.c_str(), 0640);
  fs::create_symlink(path, Path("link.4gp"));
  ASSERT_TRUE(WriteGameFile(Path("link.4gp"), "4453"));
  EXPECT_TRUE(fs::is_symlink(Path("link.4gp")));
  EXPECT_EQ(Read(path), "24453");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(GameFileTest, FailedSaveLeavesTheOldFile) {
  std::string path = Path("game.4gp");
  Write(path, "2443");

  // The disk fills up while the new content is written.
  EXPECT_FALSE(InChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
      },
      [&] { return WriteGameFile(path, "4453"); }));
  EXPECT_EQ(Read(path), "2443");
  ExpectOnly({"game.4gp"});

  // A folder that takes no new file, with the old file itself writable.
  chmod(folder.c_str(), 0555);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }
  EXPECT_FALSE(InChild(DropPrivileges, [&] { return WriteGameFile(path, "4453"); }));
  EXPECT_EQ(Read(path), "2443");
  chmod(folder.c_str(), 0700);
  ExpectOnly({"game.4gp"});

  // A read-only file is not replaced, although its folder would allow it.
  chmod(folder.c_str(), 0777);
  chmod(path.c_str(), 0444);
  EXPECT_FALSE(InChild(DropPrivileges, [&] { return WriteGameFile(path, "4453"); }));
  EXPECT_EQ(Read(path), "2443");
  chmod(folder.c_str(), 0700);

  // Paths that cannot be saved to at all.
  EXPECT_FALSE(WriteGameFile(path + "/game.4gp", "4453"));  // below a plain file
  EXPECT_FALSE(WriteGameFile(folder, "4453"));              // a folder
  EXPECT_FALSE(WriteGameFile("", "4453"));
  EXPECT_EQ(Read(path), "2443");
  ExpectOnly({"game.4gp"});
}

}  // namespace
}  // namespace tavik
