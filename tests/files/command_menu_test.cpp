// The in-window menu: its button never lies over a column (at every window shape), the line
// naming the way in shows where there is no room for it, and mouse and keys open it, move
// through it and choose its entries; the desktop command keys.
#include "help/command_menu.h"

#include <gtest/gtest.h>

#include "input/mouse_commands.h"
#include "render/layout.h"

namespace tavik {
namespace {

SDL_Event Key(SDL_Keycode key, uint16_t mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Click(uint32_t type, SDL_Point at, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = at.x;
  event.button.y = at.y;
  return event;
}

SDL_Point Centre(const SDL_Rect& rect) {
  return {rect.x + rect.w / 2, rect.y + rect.h / 2};
}

class CommandMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = StartLayout();
    SetLayoutSize(810, 810);
    CloseMenu();
  }
  void TearDown() override {
    CloseMenu();
    layout = StartLayout();
  }

  // Feeds one event; returns whether the menu used it and the entry it chose.
  std::pair<bool, int> Feed(const SDL_Event& event) {
    int chosen = 99;  // must be overwritten
    bool used = HandleMenuEvent(event, chosen);
    return {used, chosen};
  }

  std::pair<bool, int> ClickAt(SDL_Point at, uint8_t button = SDL_BUTTON_LEFT) {
    Feed(Click(SDL_MOUSEBUTTONDOWN, at, button));
    return Feed(Click(SDL_MOUSEBUTTONUP, at, button));
  }
};

TEST_F(CommandMenuTest, ButtonOnlyBesideTheBoardAndEverythingInsideTheWindow) {
  const struct {
    SDL_Point size;
    bool button;  // room for the button beside the board
  } cases[] = {{{810, 810}, false}, {{1920, 1080}, true}, {{300, 300}, false},
               {{600, 800}, false}, {{1200, 300}, true},  {{830, 810}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
    SetLayoutSize(c.size.x, c.size.y);
    SDL_Rect window = {0, 0, c.size.x, c.size.y};
    SDL_Rect button = MenuButtonRect();
    SDL_Rect hint = MenuHintRect();
    EXPECT_EQ(button.w > 0, c.button);
    EXPECT_EQ(hint.w > 0, !c.button);
    // No press on the button is a press over a column.
    for (int x = button.x; x < button.x + button.w; ++x) ASSERT_EQ(ColumnUnderPointer(x), -1);
    SDL_Rect overlap;
    for (int entry = -1; entry < kMenuEntries; ++entry) {
      SDL_Rect rect = entry >= 0 ? MenuItemRect(entry) : c.button ? button : hint;
      EXPECT_TRUE(SDL_IntersectRect(&rect, &window, &overlap) && SDL_RectEquals(&rect, &overlap))
          << "entry " << entry;
      if (entry >= 1) {
        SDL_Rect above = MenuItemRect(entry - 1);
        EXPECT_FALSE(SDL_IntersectRect(&rect, &above, &overlap)) << "entry " << entry;
      }
    }
  }
}

TEST_F(CommandMenuTest, PressesOverTheColumnsAreTheGames) {
  // At 810 x 810 every column reaches the window's top: the former button's place is column 7's.
  SDL_Point corner = {800, 20};
  EXPECT_EQ(ColumnUnderPointer(corner.x), 6);
  EXPECT_EQ(ClickAt(corner), std::make_pair(false, -1));
  EXPECT_EQ(ClickAt(Centre(layout.boardRect)), std::make_pair(false, -1));
  EXPECT_FALSE(MenuOpen());
  // The right button is the game's too; the middle one opens the menu anywhere.
  EXPECT_FALSE(ClickAt(corner, SDL_BUTTON_RIGHT).first);
  EXPECT_EQ(ClickAt(corner, SDL_BUTTON_MIDDLE), std::make_pair(true, -1));
  EXPECT_TRUE(MenuOpen());
}

TEST_F(CommandMenuTest, MouseOpensTheListAndChoosesAnEntry) {
  SetLayoutSize(1920, 1080);
  EXPECT_EQ(ClickAt(Centre(MenuButtonRect())), std::make_pair(true, -1));
  ASSERT_TRUE(MenuOpen());

  int entry = 0;
  while (std::string(kMenuEntryList[entry].label) != "Save game") ++entry;
  SDL_Point save = Centre(MenuItemRect(entry));
  EXPECT_EQ(MenuItemAt(save.x, save.y), entry);
  EXPECT_EQ(ClickAt(save), std::make_pair(true, entry));
  EXPECT_FALSE(MenuOpen());

  // A click beside the open list closes it and reaches nothing else.
  OpenMenu();
  EXPECT_EQ(ClickAt(Centre(layout.boardRect)), std::make_pair(true, -1));
  EXPECT_FALSE(MenuOpen());
}

TEST_F(CommandMenuTest, KeysMoveChooseAndClose) {
  EXPECT_FALSE(Feed(Key(SDLK_DOWN)).first);  // closed: the keys are the game's
  OpenMenu();
  Feed(Key(SDLK_DOWN));
  Feed(Key(SDLK_DOWN));
  Feed(Key(SDLK_UP));
  Feed(Key(SDLK_UP));
  Feed(Key(SDLK_UP));  // round to the last entry
  EXPECT_EQ(Feed(Key(SDLK_RETURN)), std::make_pair(true, kMenuEntries - 1));
  EXPECT_FALSE(MenuOpen());

  OpenMenu();
  EXPECT_TRUE(Feed(Key(SDLK_4)).first);  // no disc drops while the list is open
  EXPECT_TRUE(MenuOpen());
  EXPECT_EQ(Feed(Key(SDLK_ESCAPE)), std::make_pair(true, -1));  // closes, stops nothing
  EXPECT_FALSE(MenuOpen());
  OpenMenu();
  EXPECT_EQ(Feed(Key(SDLK_F10)), std::make_pair(true, -1));
  EXPECT_FALSE(MenuOpen());

  // A key that an entry names closes the list and is left to run as usual; the same letter
  // without the modifier its entry needs is the menu's.
  for (const auto& [key, mod] : {std::pair{SDLK_s, KMOD_LCTRL},
                                 {SDLK_n, KMOD_NONE},
                                 {SDLK_SLASH, KMOD_RSHIFT},
                                 {SDLK_l, KMOD_NONE}}) {
    OpenMenu();
    EXPECT_FALSE(Feed(Key(key, mod)).first) << SDL_GetKeyName(key);
    EXPECT_FALSE(MenuOpen());
  }
  OpenMenu();
  EXPECT_TRUE(Feed(Key(SDLK_o)).first);
  EXPECT_TRUE(MenuOpen());
}

TEST(CommandKeyTest, EachDesktopCommandHasItsKey) {
  const struct {
    SDL_Keycode key;
    uint16_t mod;
    MenuCommand command;
  } cases[] = {
      {SDLK_o, KMOD_LCTRL, MenuCommand::LoadGame}, {SDLK_o, KMOD_NONE, MenuCommand::None},
      {SDLK_s, KMOD_RCTRL, MenuCommand::SaveGame}, {SDLK_s, KMOD_SHIFT, MenuCommand::None},
      {SDLK_F1, KMOD_NONE, MenuCommand::Help},     {SDLK_F12, KMOD_NONE, MenuCommand::About},
      {SDLK_c, KMOD_LCTRL, MenuCommand::None},     {SDLK_4, KMOD_NONE, MenuCommand::None},
  };
  for (const auto& c : cases) {
    SDL_Keysym key{};
    key.sym = c.key;
    key.mod = c.mod;
    EXPECT_EQ(CommandForKey(key), c.command) << SDL_GetKeyName(c.key) << " " << c.mod;
  }
}

}  // namespace
}  // namespace tavik
