// Messages to the person where the windowing library's box cannot be shown (here: no display
// for it): small scripts named zenity and kdialog on a private PATH stand in for the desktop
// programs, and with neither the game's own panel opens and takes the keys and clicks. (Without
// an X11 window the windowing library tries zenity itself, so the programs are asked directly
// here; tests/e2e-desktop shows the whole chain on an X server without core fonts.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "help/message_panel.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/quit_signals_linux.h"

namespace tavik {
namespace {

namespace fs = std::filesystem;

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The windowing library's box then has no display to open, and a window under the dummy
    // driver (which has no boxes) keeps it from trying others.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
      unsetenv(name);
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    char pattern[] = "/tmp/tavik-message-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    bin = pattern;
    const char* path = std::getenv("PATH");
    saved.emplace_back("PATH", path ? path : "");
    setenv("PATH", bin.c_str(), 1);
    SetLayoutSize(810, 810);
    mainWindow = SDL_CreateWindow("Tavik", 0, 0, 810, 810, SDL_WINDOW_HIDDEN);
    ASSERT_NE(mainWindow, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    if (MessagePanelOpen()) HandleMessagePanelEvent(Key(SDLK_ESCAPE));
    fs::remove_all(bin);
    if (mainWindow) SDL_DestroyWindow(mainWindow);
    mainWindow = nullptr;
    SDL_Quit();
  }

  // A stand-in that records its arguments, one per line, then runs `body`.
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

  static SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
  }
  static SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  std::string bin;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(MessageBoxTest, DesktopProgramsInTurnWithTheSameCaptionAndText) {
  const struct {
    const char* zenity;   // body of the zenity stand-in, nullptr: not installed
    const char* kdialog;  // the same for kdialog
    MessageKind kind;
    const char* shownBy;  // nullptr: by neither
    const char* arguments;
  } cases[] = {
      {"exit 0\n", "exit 0\n", MessageKind::Error, "zenity",
       "--error\n--title=Tavik\n--text=Error <saving> & game.\n--no-markup\n"},
      {"exit 1\n", "exit 0\n", MessageKind::Information, "zenity",  // closed with Escape
       "--info\n--title=Tavik\n--text=Error <saving> & game.\n--no-markup\n"},
      {nullptr, "exit 0\n", MessageKind::Information, "kdialog",
       "--title\nTavik\n--msgbox\nError <saving> & game.\n"},
      {"exit 255\n", "exit 0\n", MessageKind::Error, "kdialog",  // zenity could not show it
       "--title\nTavik\n--error\nError <saving> & game.\n"},
      {"kill -SEGV $$\n", "exit 1\n", MessageKind::Error, "kdialog",
       "--title\nTavik\n--error\nError <saving> & game.\n"},
      {"exit 255\n", "exit 2\n", MessageKind::Error, nullptr, ""},
      {nullptr, nullptr, MessageKind::Information, nullptr, ""},
  };
  for (const auto& c : cases) {
    fs::remove_all(bin);
    fs::create_directory(bin);
    if (c.zenity) Fake("zenity", c.zenity);
    if (c.kdialog) Fake("kdialog", c.kdialog);
    bool shown = ShowMessageThroughPrograms(c.kind, "Tavik", "Error <saving> & game.");
    EXPECT_EQ(shown, c.shownBy != nullptr) << c.zenity << c.kdialog;
    if (!c.shownBy) continue;
    EXPECT_EQ(Arguments(c.shownBy), c.arguments);
    if (std::string(c.shownBy) == "zenity") {
      EXPECT_EQ(Arguments("kdialog"), "");
    }
  }
}

TEST_F(MessageBoxTest, PanelInTheWindowWhereNoBoxCanBeShown) {
  // Neither program is installed.
  ShowMessage(MessageKind::Information, "first line\nsecond line");
  ASSERT_TRUE(MessagePanelOpen());
  EXPECT_EQ(MessagePanelText(), "first line\nsecond line");

  // It takes key presses and buttons away from the game; releases pass.
  EXPECT_TRUE(HandleMessagePanelEvent(Key(SDLK_4)));
  SDL_Event release = Key(SDLK_4);
  release.type = SDL_KEYUP;
  EXPECT_FALSE(HandleMessagePanelEvent(release));
  SDL_Rect ok = MessagePanelOkRect();
  SDL_Rect panel = MessagePanelRect();
  EXPECT_TRUE(SDL_HasIntersection(&ok, &panel));
  // A press that began elsewhere does not close it.
  EXPECT_TRUE(HandleMessagePanelEvent(Button(SDL_MOUSEBUTTONDOWN, panel.x + 2, panel.y + 2)));
  EXPECT_TRUE(HandleMessagePanelEvent(Button(SDL_MOUSEBUTTONUP, ok.x + 2, ok.y + 2)));
  EXPECT_TRUE(MessagePanelOpen());

  // OK pressed and released closes it, and so do Return, Escape and Space.
  EXPECT_TRUE(HandleMessagePanelEvent(Button(SDL_MOUSEBUTTONDOWN, ok.x + 2, ok.y + 2)));
  EXPECT_TRUE(HandleMessagePanelEvent(Button(SDL_MOUSEBUTTONUP, ok.x + ok.w - 2, ok.y + 2)));
  EXPECT_FALSE(MessagePanelOpen());
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_SPACE}) {
    OpenMessagePanel(MessageKind::Error, "Error loading game.");
    EXPECT_TRUE(HandleMessagePanelEvent(Key(key)));
    EXPECT_FALSE(MessagePanelOpen()) << key;
  }
  EXPECT_FALSE(HandleMessagePanelEvent(Key(SDLK_4))) << "a closed panel takes nothing";
}

// A box blocks the loop, and the game stands still behind it as behind any dialog: a disc in the
// air waits, and the idle time starts again in full once the box closes.
TEST_F(MessageBoxTest, BoxHoldsTheGameUntilItCloses) {
  Fake("zenity", "/bin/sleep 0.4\n");
  game.Reset();
  AdvanceGame();
  game.LoadMoveString("");  // the person plays yellow: idle, the demonstration would start
  game.SetIdleInterval(300);
  game.RestartIdleTimer();
  ASSERT_TRUE(game.DropFromTop(3, false));
  const uint32_t dropped = game.Now();
  ShowMessage(MessageKind::Error, "Error loading game.");
  AdvanceGame();
  EXPECT_LT(game.Now() - dropped, 300u) << "the game's clock ran while the box was open";
  EXPECT_EQ(game.pendingDrops.size(), 1u);
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  EXPECT_TRUE(game.IdleTimerRunning());
  game.Reset();
}

TEST_F(MessageBoxTest, QuitSignalClosesAnOpenDesktopBox) {
  InstallQuitSignals();
  // The box stays open until the game is asked to quit.
  Fake("zenity", "kill -TERM $PPID\nexec /bin/sleep 60\n");
  EXPECT_TRUE(ShowMessageThroughPrograms(MessageKind::Error, "Tavik", "Error saving game."));
  SDL_Event event;
  EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1) << "the quit goes on";
  for (int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
}

}  // namespace
}  // namespace tavik
