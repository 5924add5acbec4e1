// Times ScoreColumns through the real libzentu.so, one request per position, and checks every
// answer: against the scores of a truth file, or, for random positions, against an independent
// exact solve of each column on this thread (the solver alone, with a table of its own, no
// bounds and no books). Nearer the opening than --solve-from (default ply 10) such a solve would
// take hours: there each column's score is checked against the positions after it, asked through
// the export in turn (the best of their scores, negated), which below the book's last ply reaches
// the engine's own search. The checks run after every request has been timed, so that they do not
// warm the engine's tables for the timed requests. Prints the median and the 95th percentile of the
// time per request for each ply bucket: wall-clock, and the processor time of the whole process
// (the request and its solver threads), which tells the work apart from waiting for a core on a
// busy machine.
//
//   scores_bench [--threads N] [--limit-s S] [--per-ply] FILE...
//   scores_bench [--threads N] [--limit-s S] [--per-ply] --random N --seed S
//                [--min-ply P] [--max-ply P] [--solve-from P]
//   scores_bench [--threads N] [--limit-s S] [--per-ply] --games N --seed S
//                [--min-ply P] [--max-ply P] [--solve-from P]
//
// A FILE holds lines "MOVES s1 ... s7" (x for a full column), as scores-8-16.txt. --random draws N
// positions of every ply from --min-ply to --max-ply (0 to 41), each by random moves from the
// empty board, none already won. --games plays N games of random moves and asks for every position
// of each from --min-ply to --max-ply in play order, as the game's hints would (one game's
// positions share much of the solver's table). --threads keeps the process on that many CPUs (the
// engine solves on as many threads as it may use CPUs). --limit-s cancels a request after S seconds
// (default 30): it counts as unfinished, with S as its time, and is not checked. The engine is
// loaded once, and its tables stay warm from one request to the next, as in a game.
#include <dlfcn.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/library/exports.h"
#include "engine/search/solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;
using Scores = std::array<int32_t, 7>;

constexpr const char* kUsage =
    "usage: scores_bench [--threads N] [--limit-s S] [--per-ply] FILE...\n"
    "       scores_bench [--threads N] [--limit-s S] [--per-ply] --random N --seed S\n"
    "                    [--min-ply P] [--max-ply P] [--solve-from P]\n"
    "       scores_bench [--threads N] [--limit-s S] [--per-ply] --games N --seed S\n"
    "                    [--min-ply P] [--max-ply P] [--solve-from P]\n";

struct Options {
  int threads = 0;
  double limitSeconds = 30;
  bool perPly = false;
  int random = 0;
  int games = 0;
  uint64_t seed = 1;
  int minPly = 0;
  int maxPly = 41;
  int solveFrom = 10;
  std::vector<const char*> files;
};

struct Position {
  std::string moves;
  bool hasTruth = false;
  Scores truth{};
};

struct Result {
  int ply;
  double seconds;
  double cpuSeconds;
  bool finished;
  int32_t status;
  Scores scores;
};

// The processor time of the whole process: the request and its solver threads.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Bucket {
  const char* name;
  int lowest;
  int highest;
};
constexpr std::array<Bucket, 4> kBuckets{
    {{"0-9", 0, 9}, {"10-12", 10, 12}, {"13-16", 13, 16}, {"17-41", 17, 41}}};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--per-ply") {
      options.perPly = true;
    } else if (arg[0] != '-') {
      options.files.push_back(argv[i]);
    } else if ((v = value()) == nullptr) {
      return false;
    } else if (arg == "--threads") {
      options.threads = std::atoi(v);
    } else if (arg == "--limit-s") {
      options.limitSeconds = std::atof(v);
    } else if (arg == "--random") {
      options.random = std::atoi(v);
    } else if (arg == "--games") {
      options.games = std::atoi(v);
    } else if (arg == "--seed") {
      options.seed = std::strtoull(v, nullptr, 10);
    } else if (arg == "--min-ply") {
      options.minPly = std::atoi(v);
    } else if (arg == "--max-ply") {
      options.maxPly = std::atoi(v);
    } else if (arg == "--solve-from") {
      options.solveFrom = std::atoi(v);
    } else {
      return false;
    }
  }
  const int sources = (options.random > 0) + (options.games > 0) + !options.files.empty();
  return sources == 1 && options.minPly >= 0 && options.maxPly <= 41 &&
         options.minPly <= options.maxPly && options.limitSeconds > 0;
}

bool ReadTruthFile(const char* path, std::vector<Position>& positions) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Position p;
    if (!(fields >> p.moves)) continue;
    p.hasTruth = true;
    for (int32_t& score : p.truth) {
      std::string field;
      if (!(fields >> field)) return false;
      score = field == "x" ? ZENTU_FULL_COLUMN_SCORE : std::atoi(field.c_str());
    }
    positions.push_back(p);
  }
  return true;
}

// A position of `ply` stones reached by uniformly random moves, none of which made four.
std::string RandomPosition(std::mt19937_64& random, int ply) {
  for (;;) {
    solver::Board board;
    std::string moves;
    bool won = false;
    while (static_cast<int>(moves.size()) < ply && !won) {
      int playable[solver::kWidth], count = 0;
      for (int c = 0; c < solver::kWidth; ++c) {
        if (board.CanPlay(c)) playable[count++] = c;
      }
      const int column = playable[random() % count];
      won = board.IsWinningColumn(column);
      board.Play(column);
      moves += static_cast<char>('1' + column);
    }
    if (!won) return moves;
  }
}

// Each column's score: full columns and immediate wins read off the board, the others from
// `scoreAfter(board after the column)` (the column's score, for the player who plays it); nothing
// when that gives nothing.
template <typename ScoreAfter>
std::optional<Scores> EachColumnsScore(const std::string& moves, const ScoreAfter& scoreAfter) {
  solver::Board board;
  for (char move : moves) board.Play(move - '1');
  Scores scores;
  for (int c = 0; c < solver::kWidth; ++c) {
    if (!board.CanPlay(c)) {
      scores[c] = ZENTU_FULL_COLUMN_SCORE;
    } else if (board.IsWinningColumn(c)) {
      scores[c] = solver::WinNowScore(board.Moves());
    } else {
      solver::Board next = board;
      next.Play(c);
      const std::optional<int32_t> score = scoreAfter(next, moves + static_cast<char>('1' + c));
      if (!score) return std::nullopt;
      scores[c] = *score;
    }
  }
  return scores;
}

// Each column's score by the solver alone: the truth for positions without a truth file.
Scores SolveEachColumn(solver::TranspositionTable& table, const std::string& moves) {
  solver::Solver solver(table);
  return *EachColumnsScore(moves, [&](const solver::Board& next, const std::string&) {
    return std::optional<int32_t>(-solver.Score(next));
  });
}

// Each column's score from the scores of the position after it (the best of them, negated),
// asked through the export; nothing when one of those requests did not finish.
template <typename Ask>
std::optional<Scores> ScoresFromTheNextPly(const std::string& moves, const Ask& ask) {
  return EachColumnsScore(
      moves, [&](const solver::Board&, const std::string& after) -> std::optional<int32_t> {
        Scores replies{};
        const auto [finished, status] = ask(after, replies);
        if (!finished || status != 0) return std::nullopt;
        int32_t best = -ZENTU_FULL_COLUMN_SCORE;
        for (int32_t s : replies) {
          if (s != ZENTU_FULL_COLUMN_SCORE) best = std::max(best, s);
        }
        return best == -ZENTU_FULL_COLUMN_SCORE ? 0 : -best;  // a full board is a draw
      });
}

std::string ScoreLine(const Scores& scores) {
  std::string line;
  for (int32_t s : scores) line += ' ' + (s == ZENTU_FULL_COLUMN_SCORE ? "x" : std::to_string(s));
  return line;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void PrintRow(const char* name, const std::vector<Result>& results, int lowest, int highest) {
  std::vector<double> ms, cpu;
  int unfinished = 0;
  for (const Result& r : results) {
    if (r.ply < lowest || r.ply > highest) continue;
    ms.push_back(r.seconds * 1e3);
    cpu.push_back(r.cpuSeconds * 1e3);
    if (!r.finished) ++unfinished;
  }
  if (ms.empty()) return;
  std::printf("%-8s %9zu %10d %11.1f %11.1f %11.1f %11.1f %11.1f\n", name, ms.size(), unfinished,
              Percentile(ms, 0.5), Percentile(ms, 0.95), Percentile(ms, 1.0), Percentile(cpu, 0.5),
              Percentile(cpu, 0.95));
}

// Keeps the process, and the threads it starts, on the first `count` CPUs it may use.
bool UseCpus(int count) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return false;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &chosen);
    ++taken;
  }
  return CPU_COUNT(&chosen) == count && sched_setaffinity(0, sizeof(chosen), &chosen) == 0;
}

std::string LibraryPath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "libzentu.so";
  std::string folder(path, static_cast<size_t>(length));
  return folder.substr(0, folder.rfind('/') + 1) + "libzentu.so";
}

int Run(const Options& options) {
  if (options.threads > 0 && !UseCpus(options.threads)) {
    std::fprintf(stderr, "scores_bench: cannot keep the process on %d CPUs\n", options.threads);
    return 1;
  }
  std::vector<Position> positions;
  for (const char* file : options.files) {
    if (!ReadTruthFile(file, positions)) {
      std::fprintf(stderr, "scores_bench: cannot read %s\n", file);
      return 1;
    }
  }
  std::mt19937_64 random(options.seed);
  for (int ply = options.minPly; ply <= options.maxPly; ++ply) {
    for (int i = 0; i < options.random; ++i) positions.push_back({RandomPosition(random, ply)});
  }
  for (int i = 0; i < options.games; ++i) {
    // A game of --max-ply moves in which nobody made four, asked position by position.
    const std::string game = RandomPosition(random, options.maxPly);
    for (int ply = options.minPly; ply <= options.maxPly; ++ply) {
      positions.push_back({game.substr(0, static_cast<size_t>(ply))});
    }
  }

  const std::string path = LibraryPath();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "scores_bench: %s\n", dlerror());
    return 1;
  }
  const auto scoreColumns =
      reinterpret_cast<int32_t (*)(const char*, int32_t*)>(dlsym(library, "ScoreColumns"));
  const auto cancel = reinterpret_cast<uint8_t (*)()>(dlsym(library, "Cancel"));
  if (scoreColumns == nullptr || cancel == nullptr) {
    std::fprintf(stderr, "scores_bench: %s lacks ScoreColumns or Cancel\n", path.c_str());
    return 1;
  }
  const auto ask = [&](const std::string& moves, Scores& scores) {
    std::future<int32_t> answer =
        std::async(std::launch::async, [&] { return scoreColumns(moves.c_str(), scores.data()); });
    const bool finished = answer.wait_for(std::chrono::duration<double>(options.limitSeconds)) ==
                          std::future_status::ready;
    if (!finished) cancel();
    return std::make_pair(finished, answer.get());
  };

  std::vector<Result> results;
  for (const Position& p : positions) {
    Result r{static_cast<int>(p.moves.size()), 0, 0, false, 0, {}};
    const double cpuStart = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    std::tie(r.finished, r.status) = ask(p.moves, r.scores);
    r.seconds = r.finished ? std::chrono::duration<double>(Clock::now() - start).count()
                           : options.limitSeconds;
    r.cpuSeconds = ProcessCpuSeconds() - cpuStart;
    results.push_back(r);
  }

  // The checking solves: a table of their own, apart from the engine's.
  std::unique_ptr<solver::TranspositionTable> table;
  int wrong = 0, unchecked = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    const Position& p = positions[i];
    const Result& r = results[i];
    if (!r.finished) continue;
    if (r.status != 0) {
      std::printf("FAILED %s: ScoreColumns returned %d\n", p.moves.c_str(), r.status);
      ++wrong;
      continue;
    }
    std::optional<Scores> truth;
    if (p.hasTruth) {
      truth = p.truth;
    } else if (r.ply >= options.solveFrom) {
      if (!table)
        table = std::make_unique<solver::TranspositionTable>(
            solver::TranspositionTable::BucketBitsForMebibytes(64));
      truth = SolveEachColumn(*table, p.moves);
    } else {
      truth = ScoresFromTheNextPly(p.moves, ask);
      if (!truth) {
        std::printf("UNCHECKED %s: a position after it took longer than the limit\n",
                    p.moves.c_str());
        ++unchecked;
        continue;
      }
    }
    if (r.scores != *truth) {
      std::printf("WRONG %s:%s, expected%s\n", p.moves.c_str(), ScoreLine(r.scores).c_str(),
                  ScoreLine(*truth).c_str());
      ++wrong;
    }
  }

  std::printf("%-8s %9s %10s %11s %11s %11s %11s %11s\n", "plies", "positions", "unfinished",
              "median ms", "p95 ms", "max ms", "cpu med ms", "cpu p95 ms");
  for (const Bucket& b : kBuckets) PrintRow(b.name, results, b.lowest, b.highest);
  if (options.perPly) {
    for (int ply = 0; ply <= 41; ++ply) {
      PrintRow(std::to_string(ply).c_str(), results, ply, ply);
    }
  }
  PrintRow("all", results, 0, 41);
  std::printf("%d of %zu answers wrong or failed, %d unchecked\n", wrong, results.size(),
              unchecked);
  return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return Run(options);
}
