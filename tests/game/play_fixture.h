// The game as a person meets it, without a screen: the real engine library, real SDL events
// into the game's event handling, frames drawn into memory, the real clock, and beeps counted.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "bridge/engine_library.h"
#include "input/key_commands.h"
#include "input/mouse_commands.h"
#include "model/game.h"
#include "model/game_record.h"
#include "model/user_events.h"
#include "render_fixture.h"
#include "shell/main_loop.h"
#include "shell/ticks.h"

namespace tavik {

inline int beeps = 0;

// Stops every engine request and waits until its worker has ended; drops the queued answers.
// Tests that start requests call it before they end, so that no worker outlives them.
inline void SettleEngine() {
  while (engine.callsInFlight.load() > 0) {
    CancelEngine();
    SDL_Delay(2);
  }
  DropQueuedEngineAnswers();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class PlayFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0) << SDL_GetError();
    SetTickSource(SDL_GetTicks);
    LoadEngine();
    beeps = 0;
    game.SetBeepSink([] { ++beeps; });
    game.pendingDrops.clear();
    game.humanSide = 0;
    lastKeyDown = 0;
    pressedColumn = -1;
    AdvanceGame();  // the game's clock follows the windowing library's from here
  }

  void TearDown() override {
    game.StopIdleTimer();
    game.SetIdleInterval(0);
    SettleEngine();
    game.pendingDrops.clear();
    game.SetBeepSink(nullptr);
    SetTickSource(nullptr);
    SDL_Quit();
    RenderFixture::TearDown();
  }

  // Runs the main loop's work (a frame, then events) until `done`, at most `timeoutMs`. Discs
  // land as the game's clock moves on before a frame: `done` is asked there, before the events
  // that a landing may bring (a quick engine answer) are handled.
  static bool PlayUntil(const std::function<bool()>& done, uint32_t timeoutMs = 5000) {
    uint32_t start = SDL_GetTicks();
    while (!done()) {
      if (SDL_GetTicks() - start > timeoutMs) return false;
      DrawWhenNeeded();
      if (done()) break;
      HandleEvents();
      SDL_Delay(1);
    }
    return true;
  }

  // Moves the game's clock on, handling no event, until the discs have landed and the record
  // holds `moveCount` moves: what a landing brings (the engine's answer) stays queued.
  static bool LandWithoutEvents(uint32_t moveCount, uint32_t timeoutMs = 5000) {
    uint32_t start = SDL_GetTicks();
    while (!DiscsSettled(moveCount)) {
      if (SDL_GetTicks() - start > timeoutMs) return false;
      AdvanceGame();
      SDL_Delay(1);
    }
    return true;
  }

  static void PlayFor(uint32_t milliseconds) {
    PlayUntil([] { return false; }, milliseconds);
  }

  static bool DiscsSettled(uint32_t moveCount) {
    return game.gameRecord.moveCount == moveCount && game.pendingDrops.empty();
  }

  static SDL_Event KeyEvent(uint32_t type, SDL_Keycode key, uint16_t modifiers) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
  }

  static void Press(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
    SDL_Event event = KeyEvent(SDL_KEYDOWN, key, modifiers);
    SDL_PushEvent(&event);
  }
  static void Release(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
    SDL_Event event = KeyEvent(SDL_KEYUP, key, modifiers);
    SDL_PushEvent(&event);
  }
  static void Tap(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
    Press(key, modifiers);
    Release(key, modifiers);
  }

  static void Button(uint32_t type, uint8_t button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  static void Click(uint8_t button, int x, int y) {
    Button(SDL_MOUSEBUTTONDOWN, button, x, y);
    Button(SDL_MOUSEBUTTONUP, button, x, y);
  }

  // The x of the middle of a board column.
  static int ColumnX(int column) { return layout.cellRects[column][0].x + layout.cellSize / 2; }
};

}  // namespace tavik
