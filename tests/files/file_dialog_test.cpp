// Asking for a path through real child processes: small scripts named zenity and kdialog on a
// private PATH stand in for the desktop dialogs (which need a screen), so that the answer,
// a cancel, a dialog that cannot be shown, and the in-window fallback can all be checked.
#include "files/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "files/game_dialogs.h"
#include "files/path_prompt.h"
#include "model/game.h"
#include "model/game_record.h"
#include "model/user_events.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> answered;

void Answer(FileDialogKind, const std::string& path) {
  answered = path;
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    char pattern[] = "/tmp/tavik-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    bin = pattern;
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    setenv("PATH", bin.c_str(), 1);
    answered.reset();
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    if (PathPromptActive()) HandlePathPromptEvent(escape);
    fs::remove_all(bin);
    SDL_Quit();
  }

  // A stand-in dialog that records its arguments, one per line, then runs `body`.
  void Fake(const std::string& name, const std::string& body) {
    std::string file = bin + "/" + name;
    std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << file << ".args\n" << body;
    chmod(file.c_str(), 0755);
  }
  std::string Arguments(const std::string& name) {
    std::ifstream in(bin + "/" + name + ".args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Hands events to the dialog until it has closed.
  void WaitUntilClosed() {
    SDL_Event event;
    while (FileDialogOpen() && !PathPromptActive() && SDL_WaitEventTimeout(&event, 10000)) {
      HandleFileDialogEvent(event);
    }
  }

  // Hands events to the dialog until it has answered or moved on to the prompt.
  void WaitForAnswer() {
    SDL_Event event;
    while (!answered && !PathPromptActive() && SDL_WaitEventTimeout(&event, 10000)) {
      HandleFileDialogEvent(event);
    }
  }

  std::string bin;
  std::string savedPath;
};

TEST_F(FileDialogTest, AnswerOfTheDesktopDialog) {
  Fake("zenity", "/bin/sleep 0.2; echo '/home/p/my game'\n");
  ASSERT_TRUE(AskForPath(FileDialogKind::Save, Answer));
  EXPECT_FALSE(answered.has_value());  // the game goes on while the dialog is open
  EXPECT_FALSE(AskForPath(FileDialogKind::Load, Answer));  // one dialog at a time
  WaitForAnswer();
  EXPECT_EQ(answered, "/home/p/my game");
  EXPECT_FALSE(FileDialogOpen());

  // Every argument arrives whole: nothing went through a shell.
  std::string arguments = Arguments("zenity");
  EXPECT_NE(arguments.find("\n--save\n"), std::string::npos) << arguments;
  EXPECT_NE(arguments.find("\n--file-filter=Connect 4 Files (*.4gp) | *.4gp\n"), std::string::npos);
  EXPECT_NE(arguments.find("\n--file-filter=All Files (*.*) | *\n"), std::string::npos);
}

TEST_F(FileDialogTest, AnswerHasATypeOfItsOwn) {
  // No single-instance listener runs here, and the dialog is the first to need its type.
  const UserEventTypes& types = UserEvents();
  EXPECT_EQ(types.game, static_cast<uint32_t>(SDL_USEREVENT));
  for (uint32_t type : {types.fileDialogAnswer, types.raiseWindow, types.wake}) {
    EXPECT_GT(type, types.game);
  }
  EXPECT_NE(types.fileDialogAnswer, types.raiseWindow);
  EXPECT_NE(types.fileDialogAnswer, types.wake);
  EXPECT_NE(types.raiseWindow, types.wake);

  // While the dialog is open the game's own events pass it by.
  Fake("zenity", "/bin/sleep 0.2; echo /a/game\n");
  ASSERT_TRUE(AskForPath(FileDialogKind::Load, Answer));
  ASSERT_TRUE(PostUserEvent(4, nullptr));  // an engine answer's type
  SDL_Event event;
  bool gameEventSeen = false;
  while (!answered && SDL_WaitEventTimeout(&event, 10000)) {
    bool taken = HandleFileDialogEvent(event);
    if (event.type == types.game) {
      gameEventSeen = true;
      EXPECT_FALSE(taken) << "the dialog took a game event";
    }
  }
  EXPECT_TRUE(gameEventSeen);
  EXPECT_EQ(answered, "/a/game");
}

TEST_F(FileDialogTest, SaveWritesTheMovesOfTheMomentOfTheCommand) {
  game.Reset();
  game.gameRecord.mode = TwoPlayers;
  game.LoadMoveString("4453");
  std::string file = bin + "/saved.4gp";
  Fake("zenity", "/bin/sleep 0.2; echo '" + file + "'\n");
  SaveGameDialog();
  ASSERT_TRUE(FileDialogOpen());
  game.LoadMoveString("77");  // the game changes while the dialog is open
  WaitUntilClosed();
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "24453");
  game.Reset();
}

TEST_F(FileDialogTest, CancelAnswersAnEmptyPath) {
  Fake("zenity", "exit 1\n");
  Fake("kdialog", "echo /not/asked\n");
  ASSERT_TRUE(AskForPath(FileDialogKind::Load, Answer));
  WaitForAnswer();
  EXPECT_EQ(answered, "");
  EXPECT_EQ(Arguments("kdialog"), "");
}

TEST_F(FileDialogTest, NextDialogWhenOneCannotBeShown) {
  Fake("zenity", "exit 255\n");
  Fake("kdialog", "echo /k/game.4gp\n");
  ASSERT_TRUE(AskForPath(FileDialogKind::Load, Answer));
  WaitForAnswer();
  EXPECT_EQ(answered, "/k/game.4gp");
  EXPECT_NE(Arguments("kdialog").find("--getopenfilename\n"), std::string::npos);
}

TEST_F(FileDialogTest, TypedPathWhereNoDialogRuns) {
  // None installed: the prompt opens at once.
  ASSERT_TRUE(AskForPath(FileDialogKind::Save, Answer));
  EXPECT_TRUE(PathPromptActive());
  EXPECT_TRUE(FileDialogOpen());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "/tmp/typed");
  HandlePathPromptEvent(text);
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  HandlePathPromptEvent(enter);
  EXPECT_EQ(answered, "/tmp/typed");
  EXPECT_FALSE(FileDialogOpen());

  // The only dialog crashes: the prompt takes over.
  answered.reset();
  Fake("zenity", "kill -SEGV $$\n");
  ASSERT_TRUE(AskForPath(FileDialogKind::Load, Answer));
  WaitForAnswer();
  EXPECT_TRUE(PathPromptActive());
  EXPECT_FALSE(answered.has_value());
}

}  // namespace
}  // namespace tavik
