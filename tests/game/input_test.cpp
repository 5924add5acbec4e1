// Keys and mouse buttons with real SDL events: held keys, modifier conditions, press and
// release over the same column, beeps on refusals, the demonstration's end, and the computer
// moving for the person on a right click.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tavik {
namespace {

class InputTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    game.gameRecord.mode = TwoPlayers;  // no engine move gets in the way
  }
};

TEST_F(InputTest, HeldKeyDropsOnceAndTheNextPressTakesARelease) {
  Press(SDLK_4);
  Press(SDLK_4);  // the key repeats while held
  HandleEvents();
  EXPECT_EQ(game.pendingDrops.size(), 1u);
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(1); }));
  Press(SDLK_4);  // still not released
  HandleEvents();
  EXPECT_TRUE(game.pendingDrops.empty());
  // Another key pressed and released meanwhile does not let the held key's repeats through.
  Tap(SDLK_LSHIFT);
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_4, KMOD_NONE);
  repeat.key.repeat = 1;
  SDL_PushEvent(&repeat);
  HandleEvents();
  EXPECT_TRUE(game.pendingDrops.empty());
  Release(SDLK_4);
  Press(SDLK_4);
  HandleEvents();
  EXPECT_EQ(game.pendingDrops.size(), 1u);
  EXPECT_EQ(beeps, 0);
}

TEST_F(InputTest, DigitKeysFollowTheirModifierConditions) {
  const struct {
    SDL_Keycode key;
    uint16_t modifiers;
    int column;  // -1: nothing happens, and no beep
  } cases[] = {
      {SDLK_3, KMOD_NONE, 2},     {SDLK_3, KMOD_LSHIFT, -1}, {SDLK_7, KMOD_CTRL, 6},
      {SDLK_KP_3, KMOD_NONE, -1}, {SDLK_KP_3, KMOD_NUM, 2},  {SDLK_KP_1, KMOD_NUM | KMOD_RSHIFT, 0},
      {SDLK_8, KMOD_NONE, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " mod " << c.modifiers);
    game.Reset();
    game.gameRecord.mode = TwoPlayers;
    game.pendingDrops.clear();
    beeps = 0;
    Tap(c.key, c.modifiers);
    HandleEvents();
    if (c.column < 0) {
      EXPECT_TRUE(game.pendingDrops.empty());
    } else {
      ASSERT_EQ(game.pendingDrops.size(), 1u);
      EXPECT_EQ(game.pendingDrops[0].column, static_cast<uint32_t>(c.column));
    }
    EXPECT_EQ(beeps, 0);
  }
}

TEST_F(InputTest, RefusedDropsBeep) {
  // A full column.
  game.LoadMoveString("444444");
  game.gameRecord.mode = TwoPlayers;
  Tap(SDLK_4);
  HandleEvents();
  EXPECT_EQ(beeps, 1);

  // Against the computer while it is the computer's turn.
  game.LoadMoveString("4");
  game.gameRecord.mode = VersusComputer;
  game.humanSide = 1;  // the computer plays red, which is to move
  Tap(SDLK_5);
  HandleEvents();
  EXPECT_EQ(beeps, 2);
  EXPECT_TRUE(game.pendingDrops.empty());

  // A second disc of the person's behind his own.
  game.humanSide = 2;
  Tap(SDLK_5);
  Tap(SDLK_6);
  HandleEvents();
  EXPECT_EQ(game.pendingDrops.size(), 1u);
  EXPECT_EQ(beeps, 3);

  // Undo at the start of the very first game.
  game.pendingDrops.clear();
  game.Reset();
  Tap(SDLK_u);
  HandleEvents();
  EXPECT_EQ(beeps, 4);
}

TEST_F(InputTest, PersonMayDropBehindTheComputersOpeningDisc) {
  game.gameRecord.mode = VersusComputer;
  ASSERT_TRUE(game.DropFromTop(3, true));  // the engine opens the game
  EXPECT_EQ(game.humanSide, 2u);
  Tap(SDLK_5);  // while the opening disc still falls
  HandleEvents();
  EXPECT_EQ(game.pendingDrops.size(), 2u);
  EXPECT_EQ(game.humanSide, 2u) << "the person keeps the second colour";
  EXPECT_EQ(beeps, 0);
  // The engine's answer may follow at once: the two discs are the first two moves.
  ASSERT_TRUE(PlayUntil([] { return game.gameRecord.moveCount >= 2; }));
  EXPECT_EQ(std::string(game.gameRecord.moves, 2), "45");
}

TEST_F(InputTest, LeftButtonDropsWherePressedAndReleasedOverTheSameColumn) {
  // Pressed over column 3, released over column 5: a beep and no disc.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, ColumnX(2), 400);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, ColumnX(4), 400);
  HandleEvents();
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_EQ(beeps, 1);

  // Outside the board on both sides: refused.
  Click(SDL_BUTTON_LEFT, layout.boardRect.x - 5, 400);
  HandleEvents();
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_EQ(beeps, 2);

  // Over the same column: the disc starts at the pointer's height.
  Click(SDL_BUTTON_LEFT, ColumnX(2), 500);
  HandleEvents();
  ASSERT_EQ(game.pendingDrops.size(), 1u);
  EXPECT_EQ(game.pendingDrops[0].column, 2u);
  EXPECT_DOUBLE_EQ(game.pendingDrops[0].startHeight, (1080.0 - 500.0) / layout.cellSize);
  EXPECT_EQ(beeps, 2);
}

TEST_F(InputTest, ColumnUnderThePointer) {
  const int32_t left = layout.boardRect.x;
  const int32_t size = layout.cellSize;
  const struct {
    int32_t x;
    int32_t column;
  } cases[] = {{left, 0},
               {left + size - 1, 0},
               {left + size, 1},
               {left + 7 * size - 1, 6},
               {left + 7 * size, -1},
               {left - 1, -1},
               {0, -1}};
  for (const auto& c : cases) EXPECT_EQ(ColumnUnderPointer(c.x), c.column) << c.x;
}

TEST_F(InputTest, DemonstrationRefusesDiscsAndEndsOnARelease) {
  game.LoadMoveString("4455");
  game.gameRecord.mode = Demo;
  Press(SDLK_3);
  HandleEvents();
  EXPECT_EQ(beeps, 1) << "a person may not drop in the demonstration";
  EXPECT_EQ(game.gameRecord.mode, Demo);
  Release(SDLK_3);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  EXPECT_TRUE(game.gameRecord.clearing);

  // A left button release ends it as well.
  game.LoadMoveString("4455");
  game.gameRecord.mode = Demo;
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, ColumnX(0), 300);
  HandleEvents();
  EXPECT_EQ(game.gameRecord.mode, VersusComputer);
  EXPECT_TRUE(game.gameRecord.clearing);
}

TEST_F(InputTest, RightClickOnThePersonsTurnGivesThePersonTheOtherColour) {
  game.gameRecord.mode = VersusComputer;
  game.LoadMoveString("");
  ASSERT_EQ(game.humanSide, 1u);
  Click(SDL_BUTTON_RIGHT, ColumnX(3), 300);
  HandleEvents();
  EXPECT_EQ(game.humanSide, 2u);
  EXPECT_EQ(beeps, 0);

  // In the demonstration the right button does nothing.
  game.gameRecord.mode = Demo;
  Click(SDL_BUTTON_RIGHT, ColumnX(3), 300);
  HandleEvents();
  EXPECT_EQ(game.humanSide, 2u);
}

TEST_F(InputTest, NewGameAndSpaceAfterTheEnd) {
  game.LoadMoveString("4455");
  Tap(SDLK_SPACE);  // the game is not over: nothing
  HandleEvents();
  EXPECT_FALSE(game.gameRecord.clearing);
  Tap(SDLK_n);
  HandleEvents();
  EXPECT_TRUE(game.gameRecord.clearing);

  game.pendingDrops.clear();
  game.Reset();
  game.gameRecord.mode = TwoPlayers;
  game.LoadMoveString("1212121");  // yellow has won
  Tap(SDLK_SPACE);
  HandleEvents();
  EXPECT_TRUE(game.gameRecord.clearing);
}

TEST_F(InputTest, AltF4AsksToQuit) {
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_NONE));
  SDL_Event quit;
  EXPECT_EQ(SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 0);
  lastKeyDown = 0;
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_LALT));
  EXPECT_EQ(SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1);
}

}  // namespace
}  // namespace tavik
