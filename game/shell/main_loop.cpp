// The main loop and the event dispatch. Drawing happens only when redrawNeeded is set, so an
// idle window costs one event poll every 10 ms.
#include "shell/main_loop.h"

#include <cstdlib>

#include "bridge/engine_library.h"
#include "help/desktop_commands.h"
#include "input/key_commands.h"
#include "input/mouse_commands.h"
#include "model/game_flow.h"
#include "model/game_record.h"
#include "model/idle_timer.h"
#include "model/redraw.h"
#include "model/ticks.h"
#include "model/user_events.h"
#include "render/frame.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/fullscreen.h"
#include "shell/quit_signals_linux.h"
#include "shell/single_instance_linux.h"

namespace tavik {
namespace {

constexpr uint32_t kClearDelayMs = 2500;
constexpr uint32_t kFrameIntervalMs = 16;

// Without a renderer synchronised with the display, frames of an animation would follow each
// other as fast as the processor allows; wait out the rest of a display refresh instead.
void PaceFrame() {
  static uint32_t lastFrame = 0;
  uint32_t elapsed = SDL_GetTicks() - lastFrame;
  if (elapsed < kFrameIntervalMs) SDL_Delay(kFrameIntervalMs - elapsed);
  lastFrame = SDL_GetTicks();
}

void HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    // Without a compositor an uncovered or refocused window must be painted again.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      redrawNeeded = true;
      break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // One resize arrives as two events; the second finds the size unchanged, so the flag
      // is only ever raised here and the message rebuild lowers it.
      if (SetLayoutSize(window.data1, window.data2)) layoutChanged = true;
      redrawNeeded = true;
      break;
    default:
      break;
  }
}

}  // namespace

void RunMainLoop() {
  for (;;) {
    if (!redrawNeeded) {
      SDL_Delay(10);
    } else if (!framesSyncedToDisplay) {
      PaceFrame();
    }
    DrawFrame();
    if (!inEventHandling) {
      inEventHandling = true;
      HandleEvents();
      inEventHandling = false;
    }
  }
}

void GameHousekeeping() {
  const GameRecord& r = gameRecord;
  if (r.clearing) {
    if (pendingDrops.empty()) NewGame();
  } else if (r.gameOver && (r.mode == Demo || r.mode == VersusComputer) &&
             CurrentTicks() - r.gameOverTicks > kClearDelayMs) {
    ClearBoard();
  }
}

void DispatchEvent(const SDL_Event& event) {
  if (HandleDesktopEvent(event)) return;
  if (raiseWindowEvent != 0 && event.type == raiseWindowEvent) {
    RaiseMainWindow();
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      Quit();
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_KEYUP:
      HandleKeyUp(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      HandleMouseDown(event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      HandleMouseUp(event.button);
      break;
    case SDL_USEREVENT:
      HandleUserEvent(event.user.code, event.user.data1);
      break;
    default:
      break;
  }
}

void HandleEvents() {
  GameHousekeeping();
  if (TakeQuitSignal()) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(event);
  ApplyWantedDisplay();
}

void Quit() {
  MarkQuitting();
  StopIdleTimer();
  StopInstanceListener();
  ReleaseRenderResources();
  if (mainRenderer) SDL_DestroyRenderer(mainRenderer);
  mainRenderer = nullptr;
  if (mainWindow) SDL_DestroyWindow(mainWindow);
  mainWindow = nullptr;
  // Cancels a running search and waits until no engine call (and no worker) is left.
  UnloadEngine();
  DropQueuedEngineAnswers();
  std::exit(0);
}

}  // namespace tavik
