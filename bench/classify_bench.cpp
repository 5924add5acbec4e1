// Times the root classification of every position of benchmark files, as the engine runs it: the
// line lists pruned per position, every column searched, the transposition table kept warm.
//
//   classify_bench [--deepen] FILE...
//
// Each FILE holds one position per line: a move string and the score for the player to move.
// By default each position is classified once at full depth; with --deepen at depths 1, 2, ... up
// to full depth, as an evaluation request does. A full-depth search reaches the end of the game
// before its depth runs out, so it counts no leaves; the deepening run shows the leaf rate.
// Rates are per wall-clock second; "cpu s" is the processor time the searches took.
#include <time.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/library/lifecycle.h"
#include "engine/library/state.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/root_classification.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/line_tables.h"

namespace {

using namespace zentu;

struct FileResult {
  int32_t positions = 0;
  int32_t wrongClass = 0;
  uint64_t leaves = 0;
  double seconds = 0;
  double cpuSeconds = 0;
};

// CPU time of this thread: on a shared machine it shows the work apart from waiting for a core.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool ClassMatches(int32_t score, TColumnSet playable, TColumnSet wins, TColumnSet losses,
                  TColumnSet draws) {
  if ((wins | losses | draws) != playable) return false;
  if (score > 0) return wins != 0;
  if (score == 0) return wins == 0 && draws != 0;
  return losses == playable;
}

bool RunFile(const char* path, bool deepen, FileResult& result) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "classify_bench: cannot read %s\n", path);
    return false;
  }
  std::string line;
  int32_t lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    std::istringstream fields(line);
    std::string moves;
    int32_t score = 0;
    uint64_t first, second;
    THeights heights;
    if (!(fields >> moves >> score) || !ParseMoveString(moves.c_str(), first, second, heights)) {
      std::fprintf(stderr, "classify_bench: %s:%d: not a position and score\n", path, lineNumber);
      return false;
    }
    const int32_t moveCount = StoneCount(heights);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    PruneDeadLines(first, second);
    TColumnSet wins = 0, losses = 0, draws = 0;
    const int32_t fullDepth = kMaxMoveCount - moveCount;
    const TColumnSet playable = PlayableColumns(heights);
    for (int32_t depth = deepen ? 1 : fullDepth; depth <= fullDepth; ++depth) {
      if ((wins | losses | draws) == playable) break;
      ClassifyColumns(RequestContext(), first, second, moveCount, heights, depth, INT32_MAX,
                      INT32_MAX, wins, losses, draws, &result.leaves);
    }
    result.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds += ThreadCpuSeconds() - cpuStart;
    ++result.positions;
    if (!ClassMatches(score, playable, wins, losses, draws)) ++result.wrongClass;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool deepen = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--deepen") == 0) {
      deepen = true;
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: classify_bench [--deepen] FILE...\n");
      return 2;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: classify_bench [--deepen] FILE...\n");
    return 2;
  }
  InitializeLibrary();
  if (!TranspositionTablesExist()) {
    std::fprintf(stderr, "classify_bench: no memory for the transposition table\n");
    return 1;
  }
  int status = 0;
  std::printf("%-20s %9s %9s %9s %12s %12s %6s\n", "file", "positions", "seconds", "cpu s",
              "positions/s", "leaves/s", "wrong");
  for (const char* path : files) {
    FileResult result;
    if (!RunFile(path, deepen, result)) {
      status = 1;
      continue;
    }
    const char* name = std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path;
    const double seconds = result.seconds > 0 ? result.seconds : 1e-9;
    std::printf("%-20s %9d %9.3f %9.3f %12.1f %12.0f %6d\n", name, result.positions, result.seconds,
                result.cpuSeconds, result.positions / seconds,
                static_cast<double>(result.leaves) / seconds, result.wrongClass);
    if (result.wrongClass != 0) status = 1;
  }
  FinalizeLibrary();
  return status;
}
