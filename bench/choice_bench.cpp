// Times the engine's two requests as a caller sees them: ChooseMove, and Evaluate until every
// column's value is known (the replies it would then search one move ahead are cut off). Prints
// the median and the 95th percentile of the time per request for each ply bucket.
//
//   choice_bench [--choose-only | --evaluate-only] [--random-games N] [--seed S]
//                [--min-ply P] [--max-ply P] [--slowest N] [FILE...]
//
// Each FILE holds one position per line (a move string; anything after the first blank is
// ignored). --random-games adds every position of N games of random moves. --slowest lists the N
// slowest requests of each kind. The transposition
// table stays warm from one request to the next, as in a game; wall-clock and processor times of
// the request thread are shown, the latter to tell the work apart from waiting for a core.
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/library_lifecycle.h"
#include "engine/library_state.h"
#include "engine/move_choice.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/search_aborted.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/line_tables.h"

namespace {

using namespace zentu;

struct Options {
  bool choose = true;
  bool evaluate = true;
  int32_t randomGames = 0;
  uint64_t seed = 1;
  int32_t minPly = 0;
  int32_t maxPly = kMaxMoveCount - 1;
  int32_t slowest = 0;
  std::vector<const char*> files;
};

constexpr const char* kUsage =
    "usage: choice_bench [--choose-only | --evaluate-only] [--random-games N] [--seed S]\n"
    "                    [--min-ply P] [--max-ply P] [--slowest N] [FILE...]\n";

struct Bucket {
  const char* name;
  int32_t lowest;
  int32_t highest;
};
constexpr std::array<Bucket, 4> kBuckets{
    {{"0-8", 0, 8}, {"9-16", 9, 16}, {"17-24", 17, 24}, {"25-41", 25, 41}}};

struct Timing {
  double seconds;
  double cpuSeconds;
};

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Evaluate stops once every column has a value: the callback raises the abort flag.
std::array<bool, kColumnCount> Known;
int32_t KnownCount = 0;
void CountKnown(int32_t column, int32_t) {
  if (Known[column - 1]) return;
  Known[column - 1] = true;
  if (++KnownCount == kColumnCount) AbortSearch = true;
}

template <typename Request>
Timing Time(const std::string& moves, Request request) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  uint64_t first, second;
  THeights heights;
  ParseMoveString(moves.c_str(), first, second, heights);
  PruneDeadLines(first, second);
  try {
    request(first, second, heights, StoneCount(heights));
  } catch (const SearchAborted&) {
  }
  AbortSearch = false;
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          ThreadCpuSeconds() - cpuStart};
}

bool ReadFile(const char* path, std::vector<std::string>& positions) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "choice_bench: cannot read %s\n", path);
    return false;
  }
  std::string line;
  for (int32_t number = 1; std::getline(file, line); ++number) {
    std::string moves;
    std::istringstream(line) >> moves;
    uint64_t first, second;
    THeights heights;
    if (!ParseMoveString(moves.c_str(), first, second, heights) || PlayableColumns(heights) == 0) {
      std::fprintf(stderr, "choice_bench: %s:%d: not a position to move in\n", path, number);
      return false;
    }
    positions.push_back(moves);
  }
  return true;
}

// Every position of games of uniformly random moves, up to the move that ends the game.
void AddRandomGames(int32_t games, uint64_t seed, std::vector<std::string>& positions) {
  std::mt19937_64 random(seed);
  for (int32_t game = 0; game < games; ++game) {
    std::string moves;
    while (true) {
      uint64_t first, second;
      THeights heights;
      ParseMoveString(moves.c_str(), first, second, heights);
      const TColumnSet playable = PlayableColumns(heights);
      if (playable == 0) break;
      positions.push_back(moves);
      int32_t column;
      do {
        column = static_cast<int32_t>(random() % kColumnCount) + 1;
      } while (!HasColumn(playable, column));
      const std::string next = moves + static_cast<char>('0' + column);
      if (!ParseMoveString(next.c_str(), first, second, heights)) break;  // the move wins
      moves = next;
    }
  }
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

void PrintTable(const char* request, const std::vector<std::string>& positions,
                const std::vector<Timing>& timings, int32_t slowest) {
  std::printf("%s\n%-6s %9s %11s %11s %11s %11s %11s\n", request, "plies", "requests", "median ms",
              "p95 ms", "max ms", "cpu med ms", "cpu p95 ms");
  for (const Bucket& bucket : kBuckets) {
    std::vector<double> wall, cpu;
    for (size_t i = 0; i < positions.size(); ++i) {
      const auto ply = static_cast<int32_t>(positions[i].size());
      if (ply < bucket.lowest || ply > bucket.highest) continue;
      wall.push_back(timings[i].seconds * 1e3);
      cpu.push_back(timings[i].cpuSeconds * 1e3);
    }
    if (wall.empty()) {
      std::printf("%-6s %9d\n", bucket.name, 0);
      continue;
    }
    std::printf("%-6s %9zu %11.3f %11.3f %11.3f %11.3f %11.3f\n", bucket.name, wall.size(),
                Percentile(wall, 0.5), Percentile(wall, 0.95), Percentile(wall, 1.0),
                Percentile(cpu, 0.5), Percentile(cpu, 0.95));
  }
  std::vector<size_t> order(positions.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return timings[a].seconds > timings[b].seconds; });
  for (size_t i = 0; i < order.size() && i < static_cast<size_t>(slowest); ++i) {
    std::printf("  %10.3f ms  %s\n", timings[order[i]].seconds * 1e3,
                positions[order[i]].empty() ? "-" : positions[order[i]].c_str());
  }
  std::fflush(stdout);
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const auto number = [&](auto& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long long value = std::strtoll(argv[++i], &end, 10);
      if (*end != '\0' || value < 0) return false;
      out = static_cast<std::remove_reference_t<decltype(out)>>(value);
      return true;
    };
    if (!std::strcmp(argv[i], "--choose-only")) {
      options.evaluate = false;
    } else if (!std::strcmp(argv[i], "--evaluate-only")) {
      options.choose = false;
    } else if (!std::strcmp(argv[i], "--random-games")) {
      if (!number(options.randomGames)) return false;
    } else if (!std::strcmp(argv[i], "--seed")) {
      if (!number(options.seed)) return false;
    } else if (!std::strcmp(argv[i], "--min-ply")) {
      if (!number(options.minPly)) return false;
    } else if (!std::strcmp(argv[i], "--max-ply")) {
      if (!number(options.maxPly)) return false;
    } else if (!std::strcmp(argv[i], "--slowest")) {
      if (!number(options.slowest)) return false;
    } else if (argv[i][0] == '-') {
      return false;
    } else {
      options.files.push_back(argv[i]);
    }
  }
  return options.choose || options.evaluate;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options) || (options.files.empty() && options.randomGames == 0)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  InitializeLibrary();
  if (!TranspositionTablesExist()) {
    std::fprintf(stderr, "choice_bench: no memory for the transposition table\n");
    return 1;
  }
  std::vector<std::string> all;
  for (const char* path : options.files) {
    if (!ReadFile(path, all)) return 1;
  }
  AddRandomGames(options.randomGames, options.seed, all);
  std::vector<std::string> positions;
  for (const std::string& moves : all) {
    const auto ply = static_cast<int32_t>(moves.size());
    if (ply >= options.minPly && ply <= options.maxPly) positions.push_back(moves);
  }

  if (options.choose) {
    std::vector<Timing> timings;
    for (const std::string& moves : positions) {
      timings.push_back(Time(moves, [](uint64_t f, uint64_t s, THeights& h, int32_t n) {
        ChooseMoveFor(f, s, h, n);
      }));
    }
    PrintTable("ChooseMove", positions, timings, options.slowest);
  }
  if (options.evaluate) {
    std::vector<Timing> timings;
    EvaluationCallback = &CountKnown;
    for (const std::string& moves : positions) {
      Known.fill(false);
      KnownCount = 0;
      timings.push_back(Time(moves, [](uint64_t f, uint64_t s, THeights& h, int32_t n) {
        EvaluateColumns(f, s, h, n);
      }));
    }
    EvaluationCallback = nullptr;
    PrintTable("Evaluate until every column is known", positions, timings, options.slowest);
  }
  FinalizeLibrary();
  return 0;
}
