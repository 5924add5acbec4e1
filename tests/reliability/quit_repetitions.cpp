// quit_repetitions: the three moments at which the game lets go of the engine, repeated with
// the real engine library and SDL's dummy video driver, each at a different instant:
//   search  the quit event arrives while the engine searches (or is about to);
//   fall    the window is closed while a disc falls, the engine's answer may be on its way;
//   unload  the engine library is unloaded while a worker's request is in flight.
// The first two run the game's own main loop in a child process that must end through the
// orderly quit with status 0 (and, in sanitizer builds, with no report) within the time limit;
// the third unloads and reloads the library in this process.
//
// usage: quit_repetitions search|fall|unload REPETITIONS [SEED]
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "bridge/engine_library.h"
#include "bridge/engine_requests.h"
#include "model/game.h"
#include "model/game_record.h"
#include "model/user_events.h"
#include "render/frame.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/ticks.h"
#include "tests/choice/long_search_position.h"

namespace {

using Clock = std::chrono::steady_clock;
using tavik::engine;
using tavik::game;

// A quit that waits longer than this for the engine counts as a failure.
constexpr auto kQuitLimit = std::chrono::seconds(3);
// A child that has not ended by then hangs.
constexpr auto kHangLimit = std::chrono::seconds(30);

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// In the child: when the quit was posted, and where to tell the parent how long it took.
Clock::time_point quitPosted;
int reportFd = -1;

// Runs at the end of the orderly quit's exit, before the sanitizers' own checks.
void ReportQuitTime() {
  const double seconds = Seconds(Clock::now() - quitPosted);
  if (write(reportFd, &seconds, sizeof seconds) != sizeof seconds) _exit(8);
  if (seconds > Seconds(kQuitLimit)) _exit(9);
}

// The game as start-up leaves it, with SDL's dummy driver and a window of its own.
void StartGame() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) _exit(3);
  tavik::SetTickSource(SDL_GetTicks);
  tavik::LoadEngine();
  if (!engine.module.load()) _exit(4);
  tavik::mainWindow = SDL_CreateWindow("Tavik", 0, 0, 280, 280, SDL_WINDOW_HIDDEN);
  if (!tavik::mainWindow) _exit(5);
  tavik::mainRenderer = SDL_CreateRenderer(tavik::mainWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!tavik::mainRenderer) _exit(6);
  tavik::layout = tavik::StartLayout();
  tavik::SetLayoutSize(280, 280);
  tavik::game.Reset();
  tavik::AdvanceGame();
}

// Runs the main loop until `wait` has passed, then posts the quit event (what the window's
// close button and Alt+F4 post) and lets the loop reach it. Quit ends the process.
[[noreturn]] void QuitAfter(std::chrono::microseconds wait) {
  const auto until = Clock::now() + wait;
  while (Clock::now() < until) {
    tavik::HandleEvents();
    tavik::DrawWhenNeeded();
    SDL_Delay(1);
  }
  std::atexit(ReportQuitTime);
  quitPosted = Clock::now();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  tavik::RunMainLoop();
}

// An evaluation of the long search position, with hints shown.
[[noreturn]] void QuitWhileSearching(std::mt19937& random) {
  StartGame();
  tavik::game.gameRecord.ReplayMoveString(kLongSearchPosition);
  game.gameRecord.mode = tavik::TwoPlayers;
  game.gameRecord.showHints = true;
  tavik::game.StartEngineRequest(tavik::EvaluateRequest);
  // Mostly once the search runs, sometimes before the worker has reached the engine.
  if (random() % 4 != 0) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!(engine.isBusyFn.load()() & 0xff)) {
      if (Clock::now() > deadline) _exit(10);  // the request never reached the engine
      std::this_thread::yield();
    }
  }
  QuitAfter(std::chrono::microseconds(random() % 100000));
}

// The person drops a disc; the window closes during its fall, at its landing, or while the
// engine's answer is sought or falls.
[[noreturn]] void CloseDuringFall(std::mt19937& random) {
  StartGame();
  game.gameRecord.mode = tavik::VersusComputer;
  tavik::game.NewGame();
  tavik::HandleEvents();
  if (!tavik::game.DropFromTop(static_cast<int>(random() % 7), false)) _exit(7);
  QuitAfter(std::chrono::microseconds(random() % 900000));
}

// Runs `body` in a child; the child's status and how long its quit took.
bool RunChild(void (*body)(std::mt19937&), uint32_t seed, double& seconds) {
  std::fflush(nullptr);
  int report[2];
  if (pipe(report) != 0) return false;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(report[0]);
    reportFd = report[1];
    std::mt19937 random(seed);
    body(random);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() - start > kHangLimit) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(report[0]);
      std::fprintf(stderr, "repetition %u hangs\n", seed);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (read(report[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "repetition %u ended with %s %d\n", seed,
                 WIFEXITED(status) ? "status" : "signal",
                 WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    return false;
  }
  return true;
}

// Unloads while a request of a random kind is somewhere on its way: before its worker runs,
// inside the engine, or posting its answer. Then loads the library again.
bool UnloadDuringRequest(std::mt19937& random, double& seconds) {
  static constexpr const char* kPositions[] = {"1234567", "", "44", "4444443", "121212"};
  tavik::game.Reset();
  tavik::AdvanceGame();
  tavik::game.gameRecord.ReplayMoveString(kPositions[random() % 5]);
  const auto kind = static_cast<tavik::RequestKind>(random() % 3);
  tavik::game.StartEngineRequest(kind);
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
  const auto start = Clock::now();
  tavik::UnloadEngine();
  seconds = Seconds(Clock::now() - start);
  tavik::DropQueuedEngineAnswers();
  bool ok = engine.callsInFlight.load() == 0 && engine.module.load() == nullptr &&
            Clock::now() - start < kQuitLimit;
  if (!ok)
    std::fprintf(stderr, "unload left a call in flight, the library, or took %.2f s\n", seconds);
  tavik::AllowEngineReloadForTesting();
  tavik::LoadEngine();
  return ok && engine.module.load() != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quit_repetitions search|fall|unload REPETITIONS [SEED]\n");
    return 2;
  }
  const std::string what = argv[1];
  const int repetitions = std::atoi(argv[2]);
  const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
  void (*body)(std::mt19937&) = nullptr;
  if (what == "search") {
    body = [](std::mt19937& random) { QuitWhileSearching(random); };
  } else if (what == "fall") {
    body = [](std::mt19937& random) { CloseDuringFall(random); };
  } else if (what != "unload") {
    std::fprintf(stderr, "quit_repetitions: unknown case %s\n", what.c_str());
    return 2;
  }

  std::mt19937 random(seed);
  if (!body) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    tavik::LoadEngine();
    if (!engine.module.load()) {
      std::fprintf(stderr, "quit_repetitions: no engine library beside the program\n");
      return 1;
    }
  }
  int clean = 0;
  double slowest = 0;
  for (int i = 0; i < repetitions; ++i) {
    double seconds = 0;
    const bool ok = body ? RunChild(body, seed + static_cast<uint32_t>(i), seconds)
                         : UnloadDuringRequest(random, seconds);
    if (ok) ++clean;
    slowest = std::max(slowest, seconds);
  }
  if (!body) {
    tavik::UnloadEngine();
    SDL_Quit();
  }
  std::printf("%s: %d of %d repetitions ended cleanly; slowest %.2f s\n", what.c_str(), clean,
              repetitions, slowest);
  return clean == repetitions ? 0 : 1;
}
