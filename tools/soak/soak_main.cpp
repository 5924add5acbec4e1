// tavik-soak: the game plays demonstration games against itself with the real engine for a
// number of games or minutes, with commands mixed in, and reports memory as it goes. Runs
// without a screen: SDL's dummy video driver, a software renderer into memory, and SDL's own
// clipboard in place of the desktop's.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/engine_library.h"
#include "memory_usage.h"
#include "render/font_file.h"
#include "render/frame.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "soak_session.h"

namespace {

// Runs a soak session from the command line and turns its totals into a report and an exit status.
// After parsing the options, main brings up SDL, the engine library and a renderer that draws into
// a memory surface, since the session relies on the game's global state being ready.
// SoakSession::Run then does the playing and is handed Report for its progress lines. At the end
// the same totals give the summary, and everything is taken down in an order that respects what
// depends on what.
void PrintUsage(FILE* out) {
  std::fputs(
      "usage: tavik-soak [--games N] [--minutes M] [--seed S] [--report-every K]\n"
      "                  [--command-chance P] [--stall-ms T]\n"
      "\n"
      "Plays N finished demonstration games (default 1000) of the game against itself with\n"
      "the engine library beside this program, stopping early after M minutes. After a landed\n"
      "disc a command follows with chance P (default 0.05): undo, undo+redo, redo, copy, paste\n"
      "(of the copied game or of random text), cut or a new game; an engine that thinks longer\n"
      "than T ms (default 5000) is interrupted by one. Every K games (default 100) a line\n"
      "reports the games and the memory. Exit status 0 when every check passed.\n",
      out);
}

// Reads the options in pairs of name and value and leaves the defaults for those not given. False
// means wrong usage; --help ends the program from here.
bool ParseOptions(int argc, char** argv, reliability::SoakOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      PrintUsage(stdout);
      std::exit(0);
    }
    // Apart from --help, a name needs a value after it, so a name at the very end is refused.
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    char* end = nullptr;
    const double number = std::strtod(value, &end);
    // The whole value must be a number: an empty text leaves `end` at the start, and "10x" leaves
    // it at the x.
    if (end == value || *end != '\0' || number < 0) return false;
    if (option == "--games") {
      // Values are parsed as floating point and cut to whole numbers here, so 2.9 means 2 games.
      options.games = static_cast<int64_t>(number);
    } else if (option == "--minutes") {
      options.minutes = number;
    } else if (option == "--seed") {
      options.seed = static_cast<uint64_t>(number);
    } else if (option == "--report-every") {
      // Raised to at least 1, so 0 or 0.5 asks for a report after every game.
      options.reportEvery = std::max<int64_t>(1, static_cast<int64_t>(number));
    } else if (option == "--command-chance") {
      options.commandChance = number;
    } else if (option == "--stall-ms") {
      options.stallMs = static_cast<uint32_t>(number);
    } else {
      return false;
    }
  }
  return true;
}

// Memory is sampled at the moment of the call, while the counts come from the totals passed in.
// The casts make the 64-bit counts match %lld on platforms where int64_t is a plain long.
void Report(const reliability::SoakTotals& totals) {
  const reliability::MemoryUsage memory = reliability::CurrentMemoryUsage();
  std::printf("%7lld games %8.1f min  %8lld discs  rss %7.1f MiB  peak %7.1f MiB\n",
              static_cast<long long>(totals.gamesFinished), totals.minutes,
              static_cast<long long>(totals.discsLanded), memory.residentMiB, memory.peakMiB);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  reliability::SoakOptions options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage(stderr);
    return 2;
  }

  // The hint must come before SDL_Init, which is where the video driver is chosen.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "tavik-soak: %s\n", SDL_GetError());
    return 1;
  }
  tavik::LoadEngine();
  if (!tavik::engine.module.load()) {
    std::fprintf(stderr, "tavik-soak: no engine library beside the program\n");
    return 1;
  }

  // A small window: the frames are drawn as in the game, only cheaper.
  tavik::layout = tavik::StartLayout();
  tavik::SetLayoutSize(280, 280);
  tavik::fontPath = tavik::FindFontFile();
  // The surface has the same 280 by 280 size as the layout. The software renderer draws straight
  // into its pixels, so it must live longer than the renderer.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 280, 280, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed surface leaves the renderer null as well, so the one test below covers both.
  tavik::mainRenderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!tavik::mainRenderer) {
    std::fprintf(stderr, "tavik-soak: %s\n", SDL_GetError());
    return 1;
  }

  reliability::SoakSession session(options);
  const reliability::SoakTotals totals = session.Run(Report);
  // Prints the closing state, even if the session stopped between two progress lines.
  Report(totals);
  std::printf(
      "finished %lld games (first player won %lld, second %lld, drawn %lld), %lld discs, "
      "%lld engine answers (%lld stale), slowest %.1f s, %lld stalls\n"
      "commands %lld: undo %lld, redo %lld, copy %lld, paste %lld, cut %lld, new game %lld; "
      "%lld beeps\n%lld failures\n",
      static_cast<long long>(totals.gamesFinished), static_cast<long long>(totals.firstWins),
      static_cast<long long>(totals.secondWins), static_cast<long long>(totals.draws),
      static_cast<long long>(totals.discsLanded), static_cast<long long>(totals.engineAnswers),
      static_cast<long long>(totals.staleAnswers), totals.slowestAnswerMs / 1000.0,
      static_cast<long long>(totals.stalls), static_cast<long long>(totals.commands),
      static_cast<long long>(totals.undos), static_cast<long long>(totals.redos),
      static_cast<long long>(totals.copies), static_cast<long long>(totals.pastes),
      static_cast<long long>(totals.cuts), static_cast<long long>(totals.newGames),
      static_cast<long long>(totals.beeps), static_cast<long long>(totals.failures));

  // The game's orderly end: the engine goes, then the window's resources.
  tavik::UnloadEngine();
  // In SDL, textures belong to their renderer, so the render resources are released while it still
  // exists. The renderer goes next, then the surface it drew into, and the libraries last.
  tavik::ReleaseRenderResources();
  SDL_DestroyRenderer(tavik::mainRenderer);
  tavik::mainRenderer = nullptr;
  SDL_FreeSurface(target);
  TTF_Quit();
  SDL_Quit();
  // 1 stands for a failed check here and for a failed start above; wrong usage has its own status,
  // 2.
  return totals.failures == 0 ? 0 : 1;
}
