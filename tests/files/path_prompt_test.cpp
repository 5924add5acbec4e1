// The typed-path prompt driven with SDL events: typing, editing, paste, confirm and cancel, and
// the keys and clicks it keeps from the game while it is open.
#include "files/path_prompt.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <optional>

namespace tavik {
namespace {

// Without a value the prompt has not answered yet; an empty string means it was cancelled.
std::optional<std::string> answered;
FileDialogKind answeredKind = FileDialogKind::Load;

void Answer(FileDialogKind kind, const std::string& path) {
  answeredKind = kind;
  answered = path;
}

// One byte fewer than the array holds is copied, so the zeroed event keeps its terminator even for
// a text that is too long.
SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event Key(SDL_Keycode key, uint16_t mod = KMOD_NONE, uint32_t type = SDL_KEYDOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Button(uint32_t type) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  return event;
}

// The path is copied into the returned string before the local buffer goes away.
std::string WorkingFolder() {
  char folder[PATH_MAX];
  return getcwd(folder, sizeof folder);
}

class PathPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The answer is a global and would otherwise carry over from the previous test.
    answered.reset();
  }
  void TearDown() override {
    // An open prompt outlasts the test that started it, so Escape closes it while SDL is still
    // running.
    if (PathPromptActive()) HandlePathPromptEvent(Key(SDLK_ESCAPE));
    SDL_Quit();
  }
};

TEST_F(PathPromptTest, TypedPathIsEditedAndConfirmed) {
  StartPathPrompt(FileDialogKind::Save, Answer);
  ASSERT_TRUE(PathPromptActive());

  EXPECT_TRUE(HandlePathPromptEvent(Text("games/")));
  // SDL reports a typed character as a key press and as text input. The prompt takes the press but
  // adds nothing for it, so the 4 in the result comes from the text event that follows:
  // "games/4ab" loses its b, then é is added and removed whole.
  EXPECT_TRUE(HandlePathPromptEvent(Key(SDLK_4)));  // no disc drops while typing
  EXPECT_TRUE(HandlePathPromptEvent(Text("4ab")));
  EXPECT_TRUE(HandlePathPromptEvent(Key(SDLK_BACKSPACE)));
  EXPECT_TRUE(HandlePathPromptEvent(Text("\xC3\xA9")));  // é, two bytes, one Backspace
  EXPECT_TRUE(HandlePathPromptEvent(Key(SDLK_BACKSPACE)));
  EXPECT_EQ(PathPromptText(), "games/4a");

  EXPECT_TRUE(HandlePathPromptEvent(Button(SDL_MOUSEBUTTONDOWN)));
  EXPECT_TRUE(HandlePathPromptEvent(Button(SDL_MOUSEBUTTONUP)));
  EXPECT_FALSE(HandlePathPromptEvent(Key(SDLK_4, KMOD_NONE, SDL_KEYUP)));  // releases pass on
  EXPECT_FALSE(answered.has_value());

  EXPECT_TRUE(HandlePathPromptEvent(Key(SDLK_RETURN)));
  EXPECT_FALSE(PathPromptActive());
  // A relative path is answered as an absolute one, joined to the working folder.
  EXPECT_EQ(answered, WorkingFolder() + "/games/4a");
  EXPECT_EQ(answeredKind, FileDialogKind::Save);
  EXPECT_FALSE(HandlePathPromptEvent(Key(SDLK_4)));  // closed: the game has its keys back
}

TEST_F(PathPromptTest, EscapeCancelsAndAnEmptyLineIsNotConfirmed) {
  StartPathPrompt(FileDialogKind::Load, Answer);
  // Return on an empty line is taken without calling back, so an empty answer can only come from
  // cancelling.
  HandlePathPromptEvent(Key(SDLK_RETURN));
  EXPECT_TRUE(PathPromptActive());
  EXPECT_FALSE(answered.has_value());
  HandlePathPromptEvent(Key(SDLK_ESCAPE));
  EXPECT_FALSE(PathPromptActive());
  // Cancelling does call back, with an empty path and the kind the prompt was started with.
  EXPECT_EQ(answered, "");
  EXPECT_EQ(answeredKind, FileDialogKind::Load);
}

TEST_F(PathPromptTest, CtrlVPastesTheClipboardsFirstLine) {
  ASSERT_EQ(SDL_SetClipboardText("/tmp/a b.4gp\nsecond line"), 0);
  StartPathPrompt(FileDialogKind::Load, Answer);
  HandlePathPromptEvent(Key(SDLK_v));  // v alone types through text input, not here
  EXPECT_EQ(PathPromptText(), "");
  // The paste stops at the line break, and the absolute path is later answered unchanged.
  HandlePathPromptEvent(Key(SDLK_v, KMOD_LCTRL));
  EXPECT_EQ(PathPromptText(), "/tmp/a b.4gp");
  HandlePathPromptEvent(Key(SDLK_KP_ENTER));
  EXPECT_EQ(answered, "/tmp/a b.4gp");
}

// Only a ~ that stands alone or before a slash means the home folder, so "~x/g" is an ordinary
// relative path. The expected home comes from the user's password entry, not from the HOME
// variable.
TEST(ResolveTypedPathTest, HomeAndWorkingFolder) {
  std::string home = getpwuid(getuid())->pw_dir;
  const struct {
    std::string typed;
    std::string path;
  } cases[] = {
      {"/abs/g.4gp", "/abs/g.4gp"},        {"g.4gp", WorkingFolder() + "/g.4gp"},
      {"~/g.4gp", home + "/g.4gp"},        {"~", home},
      {"~x/g", WorkingFolder() + "/~x/g"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveTypedPath(c.typed), c.path) << c.typed;
  }
}

}  // namespace
}  // namespace tavik
