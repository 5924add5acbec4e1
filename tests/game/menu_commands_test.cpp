// The in-window menu drives the game exactly as the keys do: each entry, chosen with real SDL
// events (F10, then a click on the entry), leaves the game as its key (or the right button)
// leaves it from the same start.
#include <gtest/gtest.h>

#include <string>

#include "../choice/long_search_position.h"
#include "help/command_menu.h"
#include "model/level.h"
#include "play_fixture.h"

namespace tavik {
namespace {

struct GameState {
  std::string moves;
  std::string redoLine;
  uint32_t mode;
  bool showHints;
  Level level;
  uint32_t humanSide;
  std::string clipboard;

  bool operator==(const GameState&) const = default;
};

void PrintTo(const GameState& s, std::ostream* out) {
  *out << "moves " << s.moves << " redo " << s.redoLine << " mode " << s.mode << " hints "
       << s.showHints << " level " << LevelName(s.level) << " human " << s.humanSide
       << " clipboard '" << s.clipboard << "'";
}

class MenuCommandsTest : public PlayFixture {
 protected:
  void TearDown() override {
    CloseMenu();
    game.currentLevel = Level::Perfect;
    PlayFixture::TearDown();
  }

  // Two people at 4453 with one move to redo, hints off, moves on the clipboard to paste.
  void Start() {
    SettleEngine();
    CloseMenu();
    game.pendingDrops.clear();
    game.currentLevel = Level::Perfect;
    game.gameRecord.showHints = false;
    game.LoadMoveString("44536");
    game.UndoCommand();
    game.gameRecord.mode = TwoPlayers;
    SDL_SetClipboardText("1234");
    lastKeyDown = 0;
  }

  // The state once the command's discs have landed and the engine has answered; the computer's
  // column, which may be any of equal ones, counts as "?".
  static GameState State(bool computerMoved = false) {
    EXPECT_TRUE(PlayUntil(
        [] { return !EngineBusy() && game.pendingDrops.empty() && !game.gameRecord.clearing; },
        20000));
    char* clipboard = SDL_GetClipboardText();
    GameState state{game.gameRecord.moves,     game.gameRecord.redoLine,
                    game.gameRecord.mode,      game.gameRecord.showHints.load(),
                    game.currentLevel,         game.humanSide,
                    clipboard ? clipboard : ""};
    SDL_free(clipboard);
    if (computerMoved && !state.moves.empty()) state.moves.back() = '?';
    return state;
  }

  // The entry's own key, or the right button over the board.
  void UseKey(const MenuEntry& entry) {
    if (entry.key == SDLK_UNKNOWN) {
      Click(SDL_BUTTON_RIGHT, ColumnX(3), layout.boardRect.y + 10);
    } else {
      Tap(entry.key, entry.modifiers);
    }
    HandleEvents();
  }

  void UseMenu(int entry) {
    Tap(SDLK_F10);
    HandleEvents();
    ASSERT_TRUE(MenuOpen());
    SDL_Rect row = MenuItemRect(entry);
    Click(SDL_BUTTON_LEFT, row.x + row.w / 2, row.y + row.h / 2);
    HandleEvents();
    EXPECT_FALSE(MenuOpen());
  }
};

TEST_F(MenuCommandsTest, EachEntryDoesWhatItsKeyDoes) {
  SetLayoutSize(810, 810);
  // The entries a window without dialogs, browser or fullscreen can show; the others reach the
  // same key commands through the same path.
  for (const char* label : {"New game", "Undo", "Redo", "Computer moves", "Show values",
                            "Two players", "Level", "Copy moves", "Paste moves", "Cut moves"}) {
    int entry = 0;
    while (std::string(kMenuEntryList[entry].label) != label) ++entry;
    SCOPED_TRACE(label);
    bool computer = kMenuEntryList[entry].key == SDLK_UNKNOWN;
    Start();
    GameState before = State();
    UseKey(kMenuEntryList[entry]);
    GameState byKey = State(computer);
    Start();
    UseMenu(entry);
    GameState byMenu = State(computer);
    EXPECT_EQ(byMenu, byKey);
    EXPECT_NE(byKey, before) << "the command changed nothing";
  }
}

TEST_F(MenuCommandsTest, StopThinkingStopsTheSearchAsEscapeDoes) {
  for (bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "menu" : "Escape");
    SettleEngine();
    game.LoadMoveString(kSlowChoicePosition);
    game.gameRecord.mode = TwoPlayers;
    Press(SDLK_F2);  // against the computer: it moves for the side to move
    Release(SDLK_F2);
    HandleEvents();
    ASSERT_TRUE(EngineBusy());
    SDL_Delay(200);
    ASSERT_TRUE(EngineBusy()) << "the position is answered too fast to stop";
    if (byMenu) {
      int entry = 0;
      while (std::string(kMenuEntryList[entry].label) != "Stop thinking") ++entry;
      UseMenu(entry);
    } else {
      Tap(SDLK_ESCAPE);
      HandleEvents();
    }
    EXPECT_TRUE(PlayUntil([] { return !EngineBusy(); }, 3000));
  }
}

}  // namespace
}  // namespace tavik
