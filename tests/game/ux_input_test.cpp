// The column cursor with real SDL events: arrow keys, Home and End move it without skipping a
// column, Enter, Space and Down drop there, the pointer moves it, a full column beeps; and the
// preview's question of whether a person is to move.
#include <gtest/gtest.h>

#include "help/scores_panel.h"
#include "play_fixture.h"
#include "shell/fullscreen.h"

namespace tavik {
namespace {

class CursorTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    game.Reset();
    game.SetBeepSink([] { ++beeps; });
    game.gameRecord.mode = TwoPlayers;  // no engine move gets in the way
  }
};

TEST_F(CursorTest, KeysMoveTheCursorAndDropThere) {
  const struct {
    std::vector<SDL_Keycode> keys;  // the last one drops
    int column;
  } cases[] = {
      {{SDLK_RETURN}, 3},
      {{SDLK_RIGHT, SDLK_RIGHT, SDLK_SPACE}, 5},
      {{SDLK_HOME, SDLK_LEFT, SDLK_DOWN}, 0},  // stops at the edge
      {{SDLK_END, SDLK_RIGHT, SDLK_KP_ENTER}, 6},
      {{SDLK_END, SDLK_LEFT, SDLK_LEFT, SDLK_RETURN}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected column " << c.column);
    game.Reset();
    game.gameRecord.mode = TwoPlayers;
    for (SDL_Keycode key : c.keys) Tap(key);
    HandleEvents();
    ASSERT_EQ(game.pendingDrops.size(), 1u);
    EXPECT_EQ(game.pendingDrops[0].column, static_cast<uint32_t>(c.column));
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(CursorTest, AltReturnIsNotADrop) {
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(fullscreenWanted);
  fullscreenWanted = false;  // no window here to make fullscreen
  EXPECT_TRUE(game.pendingDrops.empty());
}

TEST_F(CursorTest, FullColumnIsNotSkippedAndRefusesTheDrop) {
  game.LoadMoveString("444444");
  game.gameRecord.mode = TwoPlayers;
  game.SetCursor(2);
  Tap(SDLK_RIGHT);
  Tap(SDLK_RETURN);
  HandleEvents();
  EXPECT_EQ(game.CursorColumn(), 3);
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_EQ(beeps, 1);
}

TEST_F(CursorTest, PointerMovesTheCursor) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = ColumnX(1);
  motion.motion.y = 5;
  SDL_PushEvent(&motion);
  HandleEvents();
  EXPECT_EQ(game.CursorColumn(), 1);
  // Right of the board the cursor stays.
  motion.motion.x = layout.boardRect.x + layout.boardRect.w + 5;
  SDL_PushEvent(&motion);
  HandleEvents();
  EXPECT_EQ(game.CursorColumn(), 1);
}

TEST_F(CursorTest, PersonToMoveOnlyOnAPersonsTurn) {
  game.gameRecord.mode = VersusComputer;
  game.LoadMoveString("");
  EXPECT_TRUE(game.PersonToMove());
  ASSERT_TRUE(game.DropFromTop(3, false));
  EXPECT_FALSE(game.PersonToMove());  // the person's disc falls: the computer is next
  ASSERT_TRUE(LandWithoutEvents(1));  // the engine's answer waits in the queue
  EXPECT_TRUE(game.ComputerThinking());
  EXPECT_FALSE(game.PersonToMove());
  ASSERT_TRUE(PlayUntil([] { return DiscsSettled(2); }, 20000));
  EXPECT_TRUE(game.PersonToMove());

  game.LoadMoveString("4455667");  // yellow has four
  EXPECT_FALSE(game.PersonToMove());
  game.gameRecord.mode = Demo;
  game.LoadMoveString("");
  game.gameRecord.mode = Demo;
  EXPECT_FALSE(game.PersonToMove());
}

// H asks the real engine for the person's best column and marks it for two seconds without
// playing it; when there is no move to make it is refused with a beep and a word why.
TEST_F(CursorTest, HintMarksTheEnginesColumnWithoutPlayingIt) {
  game.gameRecord.mode = VersusComputer;
  game.LoadMoveString("");
  Tap(SDLK_h);
  ASSERT_TRUE(PlayUntil([] { return game.HintColumn() >= 0; }, 20000));
  EXPECT_EQ(game.HintColumn(), 3) << "the only winning first move";
  EXPECT_EQ(game.Note(), "Hint: column 4");
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_TRUE(game.PersonToMove());
  ASSERT_TRUE(PlayUntil([] { return game.HintColumn() < 0; }, kHintMarkMs + 1000));

  game.LoadMoveString("4455667");  // over: there is no move to hint at
  beeps = 0;
  Tap(SDLK_h);
  HandleEvents();
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(game.Note(), "The game is over: N starts a new one");
  EXPECT_EQ(game.Request().serial, 0u) << "the engine was not asked";
}

// The desktop's usual shortcuts run the game's commands; a letter with Ctrl is not the letter.
TEST_F(CursorTest, DesktopShortcutsBesideTheGamesKeys) {
  game.LoadMoveString("4455");
  game.gameRecord.mode = TwoPlayers;
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL));
  EXPECT_STREQ(game.gameRecord.moves, "445");
  lastKeyDown = 0;
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT));
  EXPECT_STREQ(game.gameRecord.moves, "4455");
  lastKeyDown = 0;
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL));
  lastKeyDown = 0;
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_y, KMOD_RCTRL));
  EXPECT_STREQ(game.gameRecord.moves, "4455");
  lastKeyDown = 0;

  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE));
  EXPECT_TRUE(fullscreenWanted);
  fullscreenWanted = false;  // no window here to make fullscreen
  lastKeyDown = 0;

  // Ctrl+S is saving, not the scores; Ctrl+M, Ctrl+T and Ctrl+A change nothing.
  bool sound = game.soundOn;
  for (SDL_Keycode key : {SDLK_m, SDLK_t, SDLK_a}) {
    DispatchEvent(KeyEvent(SDL_KEYDOWN, key, KMOD_LCTRL));
    lastKeyDown = 0;
  }
  EXPECT_EQ(game.soundOn, sound);
  EXPECT_EQ(game.theme, Theme::Classic);
  EXPECT_FALSE(game.reduceMotion);

  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  DispatchEvent(KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL));
  SDL_Event quit{};
  EXPECT_EQ(SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1) << "Ctrl+Q asks to quit";
}

// The Scores panel holds the game and resets only once the reset is confirmed.
TEST_F(CursorTest, ScoresPanelResetsOnlyWhenConfirmed) {
  game.scores.versus[0] = {2, 1, 0};
  game.gameRecord.mode = TwoPlayers;
  Tap(SDLK_s);
  HandleEvents();
  ASSERT_TRUE(ScoresPanelOpen());
  EXPECT_TRUE(game.GameHeld());
  Tap(SDLK_4);  // the panel's, not a drop
  Tap(SDLK_r);
  Tap(SDLK_n);  // not confirmed
  HandleEvents();
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_EQ(game.scores.versus[0], (Tally{2, 1, 0}));
  Tap(SDLK_r);
  HandleEvents();
  EXPECT_TRUE(ScoresResetAsked());
  Tap(SDLK_y);
  HandleEvents();
  EXPECT_EQ(game.scores, Scores{});
  Tap(SDLK_ESCAPE);
  HandleEvents();
  EXPECT_FALSE(ScoresPanelOpen());
  EXPECT_FALSE(game.GameHeld());
}

}  // namespace
}  // namespace tavik
