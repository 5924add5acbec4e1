// Times the review of whole games as the game runs it: the real engine library loaded as the game
// loads it, the review asking for one position after another through the game's engine bridge,
// and the answers handled by the game's own event handling (no window: SDL's dummy video). Each
// game is drawn at random, 42 moves that fill the board with no four, so that almost every
// position lies beyond the opening books. Prints the time to the last value of each game's review,
// and the median, 95th percentile and maximum over the games: until every move's value is in,
// and until the review's analysis ends (with the exact scores, each position's given at most
// the review's budget).
//
//   review_bench [--games N] [--seed S] [--values-only] [--library PATH]
//
// --values-only reviews with the win/draw/loss values alone (Evaluate), as with an engine that
// has no exact scores; by default the exact scores are asked for where the engine has them.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bridge/engine_library.h"
#include "model/game.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/program_folder_linux.h"
#include "shell/ticks.h"

namespace {

using namespace tavik;
using Clock = std::chrono::steady_clock;

bool MakesFour(const int (&cells)[kColumns][kRows], int column, int row, int player) {
  const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto& d : directions) {
    int run = 1;
    for (int sign : {1, -1}) {
      for (int c = column + sign * d[0], r = row + sign * d[1];
           c >= 0 && c < kColumns && r >= 0 && r < kRows && cells[c][r] == player;
           c += sign * d[0], r += sign * d[1]) {
        ++run;
      }
    }
    if (run >= 4) return true;
  }
  return false;
}

// 42 random moves with no four on the way; tries again from the start when a game gets stuck.
std::string RandomFullGame(std::mt19937_64& random) {
  for (;;) {
    int cells[kColumns][kRows] = {};
    int heights[kColumns] = {};
    std::string moves;
    for (int ply = 0; ply < kCells; ++ply) {
      std::vector<int> safe;
      for (int c = 0; c < kColumns; ++c) {
        if (heights[c] < kRows && !MakesFour(cells, c, heights[c], ply % 2 + 1)) safe.push_back(c);
      }
      if (safe.empty()) break;
      int c = safe[random() % safe.size()];
      cells[c][heights[c]++] = ply % 2 + 1;
      moves += ColumnCharacter(c);
    }
    if (moves.size() == static_cast<size_t>(kCells)) return moves;
  }
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  int games = 10;
  uint64_t seed = 1;
  bool valuesOnly = false;
  std::string library = ProgramFolder() + "/" + kEngineFileName;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--games" && hasValue) {
      games = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--library" && hasValue) {
      library = argv[++i];
    } else if (arg == "--values-only") {
      valuesOnly = true;
    } else {
      std::fprintf(stderr,
                   "usage: review_bench [--games N] [--seed S] [--values-only] [--library PATH]\n");
      return 2;
    }
  }
  if (games < 1) {
    std::fprintf(stderr, "review_bench: --games must be at least 1\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "review_bench: %s\n", SDL_GetError());
    return 1;
  }
  SetTickSource(SDL_GetTicks);
  LoadEngineFrom(library);
  if (!engine.module.load()) {
    std::fprintf(stderr, "review_bench: cannot load %s\n", library.c_str());
    return 1;
  }
  if (valuesOnly) engine.scoreColumnsFn = nullptr;
  std::printf("review of %d games of 42 moves (%s)\n", games,
              engine.scoreColumnsFn.load() ? "exact scores" : "win/draw/loss values");
  std::mt19937_64 random(seed);
  std::vector<double> seconds;
  std::vector<double> valueSeconds;
  for (int g = 0; g < games; ++g) {
    std::string moves = RandomFullGame(random);
    game.Reset();
    game.gameRecord.mode = TwoPlayers;
    game.LoadMoveString(moves);
    AdvanceGame();
    auto start = Clock::now();
    if (!game.EnterReview()) {
      std::fprintf(stderr, "review_bench: the review did not start\n");
      return 1;
    }
    double valuesAt = -1;
    while (game.ReviewAnalysisRunning() && !game.ReviewAnalysisFailed()) {
      SDL_WaitEventTimeout(nullptr, 100);
      HandleEvents();
      if (valuesAt < 0 && game.review.AnalysedCount() == game.review.MoveCount()) {
        valuesAt = std::chrono::duration<double>(Clock::now() - start).count();
      }
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (game.ReviewAnalysisFailed() || valuesAt < 0) {
      std::fprintf(stderr, "review_bench: the engine gave no values for %s\n", moves.c_str());
      return 1;
    }
    int scored = 0;
    for (int i = 0; i < game.review.MoveCount(); ++i) scored += game.review.ValuesBefore(i).scored;
    std::printf("%s  values %6.2f s  all %6.2f s  %2d of 42 scored  %d mistakes\n", moves.c_str(),
                valuesAt, elapsed, scored, game.review.MistakeCount());
    std::fflush(stdout);
    valueSeconds.push_back(valuesAt);
    seconds.push_back(elapsed);
    game.LeaveReview();
  }
  for (auto [name, times] : {std::pair{"values", &valueSeconds}, std::pair{"all", &seconds}}) {
    std::printf("%-6s median %.2f s  p95 %.2f s  max %.2f s\n", name, Percentile(*times, 0.5),
                Percentile(*times, 0.95), *std::max_element(times->begin(), times->end()));
  }
  UnloadEngine();
  SDL_Quit();
  return 0;
}
