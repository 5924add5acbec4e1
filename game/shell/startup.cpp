// Start-up in its fixed order: single instance, engine, first game, video, window, renderer,
// placement, fonts, signals, first frame, main loop. Failures end with status 1.
#include "shell/startup.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "bridge/engine_library.h"
#include "files/saved_scores.h"
#include "files/saved_settings.h"
#include "model/user_events.h"
#include "render/font_file.h"
#include "render/frame.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/first_game.h"
#include "shell/game_sounds.h"
#include "shell/lost_display_x11.h"
#include "shell/main_loop.h"
#include "shell/quit_signals_linux.h"
#include "shell/single_instance_linux.h"
#include "shell/system_beep_x11.h"
#include "shell/ticks.h"
#include "shell/window_icon.h"
#include "shell/window_placement.h"

namespace tavik {
namespace {

uint32_t WindowingTicks() {
  return SDL_GetTicks();
}

void QuitVideo() {
  SDL_Quit();
}
void QuitFonts() {
  TTF_Quit();
}
// Does nothing after the orderly quit has unloaded the engine; after a failed start it stops
// the first game's request before the process ends.
void UnloadEngineAtExit() {
  UnloadEngine();
}

// Accelerated and synchronised with the display first; SDL's software renderer when no
// accelerated driver works here (a desktop without GL still gets a game).
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info;
  framesSyncedToDisplay = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return renderer;
}

bool HasNativeWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

int Fail() {
  if (mainRenderer) SDL_DestroyRenderer(mainRenderer);
  mainRenderer = nullptr;
  if (mainWindow) SDL_DestroyWindow(mainWindow);
  mainWindow = nullptr;
  return 1;
}

}  // namespace

int RunTavik(int argc, char** argv) {
  SetTickSource(WindowingTicks);
  // Before anything can post an event: every kind gets a type of its own.
  UserEvents();

  if (ClaimSingleInstance() == InstanceClaim::OtherRunning) return 0;

  // Without the library the game runs as well; two people can still play.
  LoadEngine();
  std::atexit(UnloadEngineAtExit);
  game.SetBeepSink(RingSystemBell);
  game.SetSoundSink([](GameSound sound) { PlayGameSound(sound); });

  RestoreSettings(game);
  RestoreScores(game);
  game.Advance(CurrentTicks());
  SetUpFirstGame(game, argc > 1 ? argv[1] : nullptr);
  fontPath = FindFontFile();

  // The program turns SIGINT, SIGTERM and SIGHUP into SDL_QUIT itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only a real display will do: without one SDL would fall back to its invisible offscreen
  // driver. A driver named in SDL_VIDEODRIVER still takes precedence.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "tavik: no display to open the window on (%s)\n", SDL_GetError());
    return 1;
  }
  std::atexit(QuitVideo);

  mainWindow =
      SDL_CreateWindow("Tavik", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kReferenceWidth,
                       kReferenceHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!mainWindow) return Fail();
  if (!HasNativeWindow(mainWindow)) return Fail();
  EndOnLostDisplay();

  SetProgramIcons(mainWindow);
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);  // refused without privileges: harmless

  mainRenderer = CreateRenderer(mainWindow);
  if (!mainRenderer) return Fail();

  PlaceInitialWindow(mainWindow);

  if (TTF_Init() == -1) return Fail();
  std::atexit(QuitFonts);

  InstallQuitSignals();

  game.redrawNeeded = true;
  DrawWhenNeeded();

  SDL_ShowWindow(mainWindow);
  SDL_RaiseWindow(mainWindow);
  StartInstanceListener();

  RunMainLoop();
}

}  // namespace tavik
