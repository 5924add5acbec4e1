// zentu-solve: reads move strings from standard input, one position per line (anything after the
// first blank is an expected score), and prints each position with its score. Used to check the
// solver against scored position sets and to time it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/search/solver/solver.h"

namespace {

// Scores a stream of positions one at a time and reports failures and speed at the end. The
// options are parsed first, then a single table and a solver built on it serve the whole run, so
// what is stored for one position can remain for the next. Scores go to standard output, while
// complaints and the closing statistics go to standard error, which keeps the score list usable in
// a pipe.
struct Options {
  bool valueOnly = false;
  bool freshTable = false;
  size_t tableMebibytes = 1024;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: zentu-solve [--wdl] [--fresh] [--hash-mib N] < positions\n"
               "  each input line: a move string (columns 1-7), optionally a blank and the\n"
               "  expected score; each output line: the move string and its score\n"
               "  --wdl         print only -1, 0 or 1 (loss, draw, win for the mover): faster\n"
               "  --fresh       clear the transposition table before every position\n"
               "  --hash-mib N  transposition table size in MiB (default 1024)\n"
               "exit status 1 when a line is not a playable position or disagrees with its\n"
               "expected score (only its sign with --wdl)\n");
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--wdl")) {
      options.valueOnly = true;
    } else if (!std::strcmp(argv[i], "--fresh")) {
      options.freshTable = true;
    } else if (!std::strcmp(argv[i], "--hash-mib") && i + 1 < argc) {
      char* end = nullptr;
      const long mebibytes = std::strtol(argv[++i], &end, 10);
      // Text after the number, as in "64x", leaves end short of the terminator. An empty argument
      // parses as 0 and fails the lower bound, and an overflowing one is clamped by strtol and
      // fails the range too.
      if (*end != '\0' || mebibytes < 16 || mebibytes > (1 << 20)) return false;
      options.tableMebibytes = size_t(mebibytes);
    } else {
      // A trailing --hash-mib without a value also ends here, because its branch needs a following
      // argument.
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage();
    return 2;
  }
  solver::TranspositionTable table(
      solver::TranspositionTable::BucketBitsForMebibytes(options.tableMebibytes));
  solver::Solver solver(table);
  using Clock = std::chrono::steady_clock;
  // Started after the table is built, so its allocation is not timed; reading, printing and any
  // clearing are.
  const auto start = Clock::now();
  int positions = 0;
  int failures = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string moves;
    // Blank lines are skipped and count neither as positions nor as failures.
    if (!(fields >> moves)) continue;
    solver::Board board;
    // The length test comes first, so PlayMoves never sees more moves than the board has cells.
    if (moves.size() > size_t(solver::kCells) || !board.PlayMoves(moves)) {
      std::fprintf(stderr, "zentu-solve: not a playable position: %s\n", moves.c_str());
      ++failures;
      continue;
    }
    if (options.freshTable) table.Clear();
    const int score = options.valueOnly ? solver.Value(board) : solver.Score(board);
    std::printf("%s %d\n", moves.c_str(), score);
    ++positions;
    int expected;
    // Without a readable number here the position is scored but not compared.
    if (fields >> expected) {
      // With --wdl an expected 5 is reduced to 1 before comparing.
      const bool agrees = options.valueOnly ? score == solver::Sign(expected) : score == expected;
      if (!agrees) {
        std::fprintf(stderr, "zentu-solve: %s: expected %d, got %d\n", moves.c_str(), expected,
                     score);
        ++failures;
      }
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::fprintf(stderr,
               "zentu-solve: %d positions, %.3f s, %.1f us/position, %llu nodes, %.2f Mnodes/s, "
               "%d failures\n",
               positions, seconds, positions ? seconds * 1e6 / positions : 0.0,
               static_cast<unsigned long long>(solver.Nodes()),
               seconds > 0 ? solver.Nodes() / seconds / 1e6 : 0.0, failures);
  return failures ? 1 : 0;
}
