// The in-window menu: its button stays off the board at every window shape, and mouse and keys
// open it, move through it and choose its commands; the command keys themselves.
#include "help/command_menu.h"

#include <gtest/gtest.h>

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

SDL_Event Click(uint32_t type, SDL_Point at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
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
  void TearDown() override { layout = StartLayout(); }

  // Feeds one event; returns whether the menu used it and what it chose.
  std::pair<bool, MenuCommand> Feed(const SDL_Event& event) {
    MenuCommand chosen = MenuCommand::Help;  // must be overwritten
    bool used = HandleMenuEvent(event, chosen);
    return {used, chosen};
  }
};

TEST_F(CommandMenuTest, ButtonAndListStayInsideTheWindowAndTheButtonOffTheBoard) {
  const SDL_Point sizes[] = {{810, 810}, {1920, 1080}, {300, 300}, {600, 800}, {1200, 300}};
  for (SDL_Point size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    SetLayoutSize(size.x, size.y);
    SDL_Rect window = {0, 0, size.x, size.y};
    SDL_Rect button = MenuButtonRect();
    SDL_Rect overlap;
    EXPECT_FALSE(SDL_IntersectRect(&button, &layout.boardRect, &overlap));
    for (int item = -1; item < kMenuItems; ++item) {
      SDL_Rect rect = item < 0 ? button : MenuItemRect(item);
      EXPECT_TRUE(SDL_IntersectRect(&rect, &window, &overlap) && SDL_RectEquals(&rect, &overlap))
          << "item " << item;
    }
  }
}

TEST_F(CommandMenuTest, MouseOpensTheListAndChoosesAnItem) {
  SDL_Point button = Centre(MenuButtonRect());
  SDL_Point board = Centre(layout.boardRect);

  // A click on the board is the game's.
  EXPECT_FALSE(Feed(Click(SDL_MOUSEBUTTONDOWN, board)).first);
  EXPECT_FALSE(Feed(Click(SDL_MOUSEBUTTONUP, board)).first);

  EXPECT_TRUE(Feed(Click(SDL_MOUSEBUTTONDOWN, button)).first);
  EXPECT_EQ(Feed(Click(SDL_MOUSEBUTTONUP, button)), std::make_pair(true, MenuCommand::None));
  ASSERT_TRUE(MenuOpen());

  SDL_Point save = Centre(MenuItemRect(1));
  EXPECT_EQ(MenuItemAt(save.x, save.y), 1);
  EXPECT_TRUE(Feed(Click(SDL_MOUSEBUTTONDOWN, save)).first);
  EXPECT_EQ(Feed(Click(SDL_MOUSEBUTTONUP, save)), std::make_pair(true, MenuCommand::SaveGame));
  EXPECT_FALSE(MenuOpen());

  // A click beside the open list closes it and reaches nothing else.
  Feed(Click(SDL_MOUSEBUTTONDOWN, button));
  Feed(Click(SDL_MOUSEBUTTONUP, button));
  EXPECT_TRUE(Feed(Click(SDL_MOUSEBUTTONDOWN, board)).first);
  EXPECT_EQ(Feed(Click(SDL_MOUSEBUTTONUP, board)), std::make_pair(true, MenuCommand::None));
  EXPECT_FALSE(MenuOpen());
}

TEST_F(CommandMenuTest, KeysMoveChooseAndClose) {
  EXPECT_FALSE(Feed(Key(SDLK_DOWN)).first);  // closed: the keys are the game's
  OpenMenu();
  Feed(Key(SDLK_DOWN));
  Feed(Key(SDLK_DOWN));
  Feed(Key(SDLK_UP));
  Feed(Key(SDLK_UP));
  Feed(Key(SDLK_UP));  // round to the last item
  EXPECT_EQ(Feed(Key(SDLK_RETURN)), std::make_pair(true, MenuCommand::About));
  EXPECT_FALSE(MenuOpen());

  OpenMenu();
  EXPECT_TRUE(Feed(Key(SDLK_4)).first);  // no disc drops while the list is open
  EXPECT_TRUE(MenuOpen());
  EXPECT_EQ(Feed(Key(SDLK_ESCAPE)), std::make_pair(true, MenuCommand::None));
  EXPECT_FALSE(MenuOpen());
  OpenMenu();
  EXPECT_EQ(Feed(Key(SDLK_F10)), std::make_pair(true, MenuCommand::None));
  EXPECT_FALSE(MenuOpen());

  // A command's own key closes the list and is left to run as usual.
  OpenMenu();
  EXPECT_FALSE(Feed(Key(SDLK_s, KMOD_LCTRL)).first);
  EXPECT_FALSE(MenuOpen());
}

TEST(CommandKeyTest, EachCommandHasItsKey) {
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
