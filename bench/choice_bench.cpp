// Times the engine's two requests as a caller sees them: ChooseMove, and Evaluate until every
// column's value is known (the replies it would then search one move ahead are cut off). Prints
// the median, the 95th percentile and the maximum of the time per request for each ply bucket;
// with --cancel-after, how long Cancel waits for a running request to end instead.
//
//   choice_bench [--choose-only | --evaluate-only] [--random-games N] [--one-per-game]
//                [--seed S] [--min-ply P] [--max-ply P] [--limit-ms MS] [--cancel-after MS]
//                [--slowest N] [FILE...]
//
// Each FILE holds one position per line (a move string; anything after the first blank is
// ignored). --random-games adds every position of N games of random moves (with --one-per-game
// one position of each game, of a ply drawn uniformly from --min-ply to --max-ply, so that no two
// positions share a game). --limit-ms stops a request after MS ms as the watchdog does (it counts
// as unfinished, with MS as its time). --slowest lists the N slowest requests of each kind. Each
// kind of request starts from a freshly loaded engine whose tables then stay warm from one request
// to the next, as in a game; wall-clock time and the processor time of the whole process (the
// request and its solver threads) are shown, the latter to tell the work apart from waiting for a
// core and to count what the threads cost together.
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/choice/move_choice.h"
#include "engine/library/lifecycle.h"
#include "engine/library/state.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/search_aborted.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/line_tables.h"

namespace {

using namespace zentu;
using Clock = std::chrono::steady_clock;

struct Options {
  bool choose = true;
  bool evaluate = true;
  int32_t randomGames = 0;
  bool onePerGame = false;
  uint64_t seed = 1;
  int32_t minPly = 0;
  int32_t maxPly = kMaxMoveCount - 1;
  int32_t limitMs = 0;
  int32_t cancelAfterMs = -1;
  int32_t slowest = 0;
  std::vector<const char*> files;
};

constexpr const char* kUsage =
    "usage: choice_bench [--choose-only | --evaluate-only] [--random-games N] [--one-per-game]\n"
    "                    [--seed S] [--min-ply P] [--max-ply P] [--limit-ms MS]\n"
    "                    [--cancel-after MS] [--slowest N] [FILE...]\n";

struct Bucket {
  const char* name;
  int32_t lowest;
  int32_t highest;
};
constexpr std::array<Bucket, 4> kBuckets{
    {{"0-8", 0, 8}, {"9-12", 9, 12}, {"13-16", 13, 16}, {"17-41", 17, 41}}};

struct Timing {
  double seconds;
  double cpuSeconds;
  bool finished;
};

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Evaluate is done once every column has a value: the callback notes the time and raises the
// abort flag, which ends the request.
std::array<bool, kColumnCount> Known;
int32_t KnownCount = 0;
Clock::time_point AllKnownAt;
void CountKnown(int32_t column, int32_t) {
  if (Known[column - 1]) return;
  Known[column - 1] = true;
  if (++KnownCount == kColumnCount) {
    AllKnownAt = Clock::now();
    AbortSearch = true;
  }
}

// Raises the abort flag after a time unless stopped first: as the watchdog does (limit), or as
// Cancel does (cancel, which also sets the cancel event).
class Stopper {
 public:
  Stopper(int32_t afterMs, bool cancel) {
    if (afterMs < 0) return;
    thread_ = std::thread([this, afterMs, cancel] {
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, std::chrono::milliseconds(afterMs), [this] { return done_; })) {
        return;
      }
      if (cancel) CancelRequested = true;
      AbortSearch = true;
      raisedAt_ = Clock::now();
      raised_ = true;
    });
  }
  // Stops the timer (the request has ended); true when it had fired.
  bool Finish() {
    if (!thread_.joinable()) return false;
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
    return raised_;
  }
  Clock::time_point RaisedAt() const { return raisedAt_; }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool raised_ = false;
  Clock::time_point raisedAt_;
};

struct Run {
  Timing timing;
  double cancelWaitSeconds = -1.0;  // how long the request ran on after Cancel, when it did
};

// Runs one request on the position. limitMs > 0 stops it as the watchdog would; cancelAfterMs >= 0
// cancels it as Cancel does. The abort flag and the cancel event are lowered afterwards.
template <typename Request>
Run Time(const std::string& moves, bool evaluate, int32_t limitMs, int32_t cancelAfterMs,
         Request request) {
  uint64_t first, second;
  THeights heights;
  ParseMoveString(moves.c_str(), first, second, heights);
  PruneDeadLines(first, second);
  Known.fill(false);
  KnownCount = 0;
  const auto start = Clock::now();
  const double cpuStart = ProcessCpuSeconds();
  Stopper stopper(cancelAfterMs >= 0 ? cancelAfterMs : (limitMs > 0 ? limitMs : -1),
                  cancelAfterMs >= 0);
  try {
    request(first, second, heights, StoneCount(heights));
  } catch (const SearchAborted&) {
  }
  const auto end = Clock::now();
  const double cpu = ProcessCpuSeconds() - cpuStart;
  const bool stopped = stopper.Finish();
  Run run;
  const bool allKnown = KnownCount == kColumnCount;
  const auto finish = evaluate && allKnown ? AllKnownAt : end;
  run.timing = {std::chrono::duration<double>(finish - start).count(), cpu,
                evaluate ? allKnown && (!stopped || AllKnownAt < stopper.RaisedAt()) : !stopped};
  if (stopped && cancelAfterMs >= 0) {
    run.cancelWaitSeconds = std::chrono::duration<double>(end - stopper.RaisedAt()).count();
  }
  CancelRequested = false;
  AbortSearch = false;
  return run;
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

// Every position of a game of uniformly random moves, up to the move that ends the game.
std::vector<std::string> RandomGame(std::mt19937_64& random) {
  std::vector<std::string> positions;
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
  return positions;
}

void AddRandomGames(const Options& options, std::vector<std::string>& positions) {
  std::mt19937_64 random(options.seed);
  for (int32_t game = 0; game < options.randomGames; ++game) {
    if (!options.onePerGame) {
      for (std::string& moves : RandomGame(random)) positions.push_back(std::move(moves));
      continue;
    }
    // Games too short for the ply drawn are played again.
    const auto span = static_cast<uint64_t>(options.maxPly - options.minPly + 1);
    const auto ply = static_cast<size_t>(options.minPly) + static_cast<size_t>(random() % span);
    std::vector<std::string> gamePositions;
    do {
      gamePositions = RandomGame(random);
    } while (gamePositions.size() <= ply);
    positions.push_back(gamePositions[ply]);
  }
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

void PrintTable(const char* request, const std::vector<std::string>& positions,
                const std::vector<Timing>& timings, int32_t slowest) {
  std::printf("%s\n%-6s %9s %10s %11s %11s %11s %11s %11s\n", request, "plies", "requests",
              "unfinished", "median ms", "p95 ms", "max ms", "cpu med ms", "cpu p95 ms");
  for (const Bucket& bucket : kBuckets) {
    std::vector<double> wall, cpu;
    int32_t unfinished = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
      const auto ply = static_cast<int32_t>(positions[i].size());
      if (ply < bucket.lowest || ply > bucket.highest) continue;
      wall.push_back(timings[i].seconds * 1e3);
      cpu.push_back(timings[i].cpuSeconds * 1e3);
      if (!timings[i].finished) ++unfinished;
    }
    if (wall.empty()) continue;
    std::printf("%-6s %9zu %10d %11.3f %11.3f %11.3f %11.3f %11.3f\n", bucket.name, wall.size(),
                unfinished, Percentile(wall, 0.5), Percentile(wall, 0.95), Percentile(wall, 1.0),
                Percentile(cpu, 0.5), Percentile(cpu, 0.95));
  }
  std::vector<size_t> order(positions.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return timings[a].seconds > timings[b].seconds; });
  for (size_t i = 0; i < order.size() && i < static_cast<size_t>(slowest); ++i) {
    std::printf("  %10.3f ms%s %s\n", timings[order[i]].seconds * 1e3,
                timings[order[i]].finished ? " " : "+",
                positions[order[i]].empty() ? "-" : positions[order[i]].c_str());
  }
  std::fflush(stdout);
}

void PrintCancelWaits(const char* request, const std::vector<double>& waits, size_t requests) {
  std::printf("%s: %zu of %zu requests still running when cancelled", request, waits.size(),
              requests);
  if (!waits.empty()) {
    std::printf("; Cancel waited median %.3f ms, p95 %.3f ms, max %.3f ms",
                Percentile(waits, 0.5) * 1e3, Percentile(waits, 0.95) * 1e3,
                Percentile(waits, 1.0) * 1e3);
  }
  std::printf("\n");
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
    } else if (!std::strcmp(argv[i], "--one-per-game")) {
      options.onePerGame = true;
    } else if (!std::strcmp(argv[i], "--random-games")) {
      if (!number(options.randomGames)) return false;
    } else if (!std::strcmp(argv[i], "--seed")) {
      if (!number(options.seed)) return false;
    } else if (!std::strcmp(argv[i], "--min-ply")) {
      if (!number(options.minPly)) return false;
    } else if (!std::strcmp(argv[i], "--max-ply")) {
      if (!number(options.maxPly)) return false;
    } else if (!std::strcmp(argv[i], "--limit-ms")) {
      if (!number(options.limitMs)) return false;
    } else if (!std::strcmp(argv[i], "--cancel-after")) {
      if (!number(options.cancelAfterMs)) return false;
    } else if (!std::strcmp(argv[i], "--slowest")) {
      if (!number(options.slowest)) return false;
    } else if (argv[i][0] == '-') {
      return false;
    } else {
      options.files.push_back(argv[i]);
    }
  }
  return (options.choose || options.evaluate) && options.minPly <= options.maxPly &&
         options.maxPly < kMaxMoveCount;
}

// Runs one kind of request over every position, from a freshly loaded engine.
template <typename Request>
bool RunAll(const char* title, bool evaluate, const Options& options,
            const std::vector<std::string>& positions, Request request) {
  InitializeLibrary();
  if (!TranspositionTablesExist()) {
    std::fprintf(stderr, "choice_bench: no memory for the transposition table\n");
    return false;
  }
  EvaluationCallback = evaluate ? &CountKnown : nullptr;
  std::vector<Timing> timings;
  std::vector<double> cancelWaits;
  for (const std::string& moves : positions) {
    const Run run = Time(moves, evaluate, options.limitMs, options.cancelAfterMs, request);
    timings.push_back(run.timing);
    if (run.cancelWaitSeconds >= 0.0) cancelWaits.push_back(run.cancelWaitSeconds);
  }
  EvaluationCallback = nullptr;
  if (options.cancelAfterMs >= 0) {
    PrintCancelWaits(title, cancelWaits, positions.size());
  } else {
    PrintTable(title, positions, timings, options.slowest);
  }
  FinalizeLibrary();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options) || (options.files.empty() && options.randomGames == 0)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<std::string> all;
  for (const char* path : options.files) {
    if (!ReadFile(path, all)) return 1;
  }
  AddRandomGames(options, all);
  std::vector<std::string> positions;
  for (const std::string& moves : all) {
    const auto ply = static_cast<int32_t>(moves.size());
    if (ply >= options.minPly && ply <= options.maxPly) positions.push_back(moves);
  }

  if (options.choose && !RunAll("ChooseMove", false, options, positions,
                                [](uint64_t f, uint64_t s, THeights& h, int32_t n) {
                                  ChooseMoveFor(RequestContext(), f, s, h, n);
                                  RequestContext().ThrowIfCancelled();
                                  RememberChosenMove();
                                })) {
    return 1;
  }
  if (options.evaluate && !RunAll("Evaluate until every column is known", true, options, positions,
                                  [](uint64_t f, uint64_t s, THeights& h, int32_t n) {
                                    EvaluateColumns(RequestContext(), f, s, h, n);
                                  })) {
    return 1;
  }
  return 0;
}
