// The main loop and the event dispatch. Drawing happens only when redrawNeeded is set; in
// between, the loop sleeps until an event arrives or the next change that no event announces
// is due, so an idle window costs nothing.
#include "shell/main_loop.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/engine_library.h"
#include "files/file_dialog.h"
#include "help/command_menu.h"
#include "help/desktop_commands.h"
#include "help/message_panel.h"
#include "help/scores_panel.h"
#include "input/key_commands.h"
#include "input/mouse_commands.h"
#include "input/review_commands.h"
#include "model/game.h"
#include "model/user_events.h"
#include "render/falling_discs.h"
#include "render/frame.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/fullscreen.h"
#include "shell/quit_signals_linux.h"
#include "shell/single_instance_linux.h"
#include "shell/ticks.h"

namespace tavik {
namespace {

constexpr uint32_t kFrameIntervalMs = 16;
// Every wake-up is announced by an event; this only bounds the cost of one that is not.
constexpr uint32_t kLongestWaitMs = 1000;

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
      game.redrawNeeded = true;
      break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // One resize arrives as two events; the second finds the size unchanged, so the flag
      // is only ever raised here and the message rebuild lowers it.
      if (SetLayoutSize(window.data1, window.data2)) layoutChanged = true;
      game.redrawNeeded = true;
      break;
    default:
      break;
  }
}

// Sleeps until an event arrives, a frame is wanted, or `timeout` has passed.
void WaitForEvents(uint32_t timeout) {
  timeout = std::min(timeout, kLongestWaitMs);
  if (timeout == 0 || !game.redrawNeeded.BeginSleep()) return;
  SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout));
  game.redrawNeeded.EndSleep();
}

// A dialog, the typed-path prompt, the menu or a panel holds the game still while it is open.
void FollowModalState() {
  game.HoldGame(FileDialogOpen() || MenuOpen() || MessagePanelOpen() || ScoresPanelOpen(),
                CurrentTicks());
}

// What the game itself makes of an event that the desktop pieces left over.
void DispatchToGame(const SDL_Event& event) {
  if (event.type == UserEvents().raiseWindow) {
    RaiseMainWindow();
    return;
  }
  if (event.type == UserEvents().game) {
    if (auto* answer = static_cast<EngineAnswer*>(event.user.data1)) {
      game.EngineAnswered(*answer);
      ReleaseEngineAnswer(answer);
    }
    return;
  }
  if (event.type == UserEvents().reviewAnswer && UserEvents().reviewAnswer != 0) {
    if (auto* answer = static_cast<ReviewAnswer*>(event.user.data1)) {
      game.ReviewAnswered(*answer);
      ReleaseReviewAnswer(answer);
    }
    return;
  }
  if (TakeReleaseOfReviewKey(event)) return;
  // The review holds the game and takes the keys and the mouse itself.
  if (game.InReview() && HandleReviewEvent(game, event)) return;
  // Behind an open dialog the game takes no command (as an owner window behind a modal dialog
  // is disabled); a key release still tells it that no key is held.
  bool command = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                 event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
  if (command && game.GameHeld()) {
    if (event.type == SDL_KEYUP) lastKeyDown = 0;
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      Quit();
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(game, event.key);
      break;
    case SDL_KEYUP:
      HandleKeyUp(game, event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      HandleMouseDown(game, event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      HandleMouseUp(game, event.button);
      break;
    case SDL_MOUSEMOTION:
      if (!game.GameHeld()) HandleMouseMotion(game, event.motion);
      break;
    default:
      break;
  }
}

}  // namespace

void AdvanceGame() {
  game.geometry = DropGeometryOf(layout);
  game.Advance(CurrentTicks());
}

bool DrawWhenNeeded() {
  AdvanceGame();
  if (!game.redrawNeeded.exchange(false)) return false;
  return DrawFrame(game);
}

void RunMainLoop() {
  // A frame asked for on another thread (engine values) ends the wait at once.
  game.redrawNeeded.SetWaker(PostWakeEvent);
  for (;;) {
    if (!game.redrawNeeded) {
      WaitForEvents(game.MillisecondsToNextChange());
    } else if (!framesSyncedToDisplay) {
      PaceFrame();
    }
    DrawWhenNeeded();
    if (!inEventHandling) {
      inEventHandling = true;
      HandleEvents();
      inEventHandling = false;
    }
  }
}

void DispatchEvent(const SDL_Event& event) {
  // An event may open or close a dialog or the menu (a command's key closes the menu and then
  // runs); what follows it finds the game held or going on accordingly.
  bool used = HandleDesktopEvent(event);
  FollowModalState();
  if (used) return;
  DispatchToGame(event);
  FollowModalState();
}

void HandleEvents() {
  FollowModalState();
  // Discs that have landed by now are in the record before any command sees it.
  AdvanceGame();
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
  game.StopIdleTimer();
  StopInstanceListener();
  // Cancels a running search and waits until no engine call (and no worker) is left, while the
  // window still exists: a worker's last event wakes the main loop through the window, and a
  // wake-up sent to a window already destroyed is an X error that ends the process with status 1.
  UnloadEngine();
  DropQueuedEngineAnswers();
  ReleaseRenderResources();
  if (mainRenderer) SDL_DestroyRenderer(mainRenderer);
  mainRenderer = nullptr;
  if (mainWindow) SDL_DestroyWindow(mainWindow);
  mainWindow = nullptr;
  std::exit(0);
}

}  // namespace tavik
