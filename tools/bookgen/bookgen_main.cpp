// zentu-bookgen: builds the engine's opening books with the project's own solver.
//
//   run       solve everything a coverage needs, resumable (facts appended to CHECKPOINT/run.log)
//   tasks     print the next batch of tasks (one "key a|v ply" per line), for spreading a run
//   solve     solve task lines from standard input, print facts to standard output
//   build     write the three books of a coverage from the facts known
//   merge     fold the facts into a compact file, then build the books and their statistics
//   progress  what a coverage needs, what is solved, and what it cost, by ply
//   verify    check a folder of books (structure, agreement, a sample solved again)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "book_files.h"
#include "book_layer.h"
#include "book_plan.h"
#include "book_position.h"
#include "book_run.h"
#include "book_verify.h"
#include "solved_store.h"
#include "task_solver.h"

namespace bookgen {
namespace {

// Command line of the book generator. main parses the options, checks that the command has the
// checkpoints it needs and calls the function of that name, whose return value is the exit status:
// 0 done, 1 failed, 2 wrong usage. The commands that plan load fact files into a SolvedStore and
// get a Plan from MakePlan, from which they take the tasks still open, the books or both. Run
// appends new facts to its checkpoint, while Solve reads task lines and prints facts, so that the
// output of Tasks can be worked off by other processes.
constexpr const char* kUsage =
    "usage: zentu-bookgen COMMAND [options]\n"
    "  run       --checkpoint DIR COVERAGE [--stage FULL:LINES]... [--threads N] [--hash-mib M]\n"
    "  run       --checkpoint DIR --layer PLY [COVERAGE] [--threads N] [--hash-mib M]\n"
    "  tasks     --checkpoint PATH... COVERAGE [--stage FULL:LINES]...\n"
    "  tasks     --checkpoint PATH... --layer PLY\n"
    "  solve     [--checkpoint PATH]... [--threads N] [--hash-mib M] < tasks > facts\n"
    "  build     --checkpoint PATH... COVERAGE --books DIR\n"
    "  merge     --checkpoint PATH... --work DIR --books DIR COVERAGE\n"
    "  progress  --checkpoint PATH... COVERAGE\n"
    "  verify    --books DIR [--sample N] [--sample-max-ply P] [--seed S] [--hash-mib M]\n"
    "COVERAGE: --full PLY (every position up to PLY) --lines PLY (the engine's lines for both\n"
    "colours up to PLY) --variety PLY (further answers at even plies below PLY, followed too)\n"
    "--scores PLY (the score book: the exact score of every position up to PLY, solved at PLY\n"
    "and derived above it)\n"
    "[--root MOVES] (start from this position instead of the empty board).\n"
    "--layer PLY: the value of every position of PLY not yet known, in depth-first order\n"
    "(run: before the coverage, which then derives the full width above it).\n"
    "A checkpoint PATH is a fact file or a folder of *.log and *.gz fact files.\n";

// Filled by ParseOptions for whichever command is given; options a command does not use are
// ignored. The folders stay empty when not given, which Build, Merge and Verify test.
struct Options {
  std::string command;
  std::vector<std::string> checkpoints;
  std::string booksFolder;
  std::string workFolder;
  Coverage coverage;
  std::vector<Coverage> stages;
  int32_t threads = 1;
  size_t tableMebibytes = 1024;
  int32_t sample = 8;
  int32_t sampleMaxPly = 41;
  uint64_t seed = 1;
  int32_t layer = -1;  // -1: none; else solve every position of this ply
};

// The whole text must be a number: an empty text and 12x both fail through end. On overflow strtol
// returns a limit of long, which the ranges used here shut out. value is written even when the
// result is false, so callers use it on success alone.
bool ParseInt(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  if (argc < 2) return false;
  options.command = argv[1];
  bool tableGiven = false;
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    // Each option takes one value, so a name at the very end is an error and the loop moves two
    // arguments at a time.
    if (i + 1 >= argc) return false;
    const char* text = argv[++i];
    long value = 0;
    if (name == "--checkpoint") {
      options.checkpoints.push_back(text);
    } else if (name == "--books") {
      options.booksFolder = text;
    } else if (name == "--work") {
      options.workFolder = text;
    } else if (name == "--full" && ParseInt(text, -1, 40, value)) {
      // A number out of range makes the condition false, so the chain runs on to the final else
      // and parsing fails there.
      options.coverage.fullPly = int32_t(value);
    } else if (name == "--lines" && ParseInt(text, -1, 40, value)) {
      options.coverage.linesPly = int32_t(value);
    } else if (name == "--scores" && ParseInt(text, -1, 40, value)) {
      options.coverage.scorePly = int32_t(value);
    } else if (name == "--variety" && ParseInt(text, 0, 40, value)) {
      options.coverage.varietyPly = int32_t(value);
    } else if (name == "--root") {
      options.coverage.rootMoves = text;
      if (!PositionOfMoves(text)) return false;
    } else if (name == "--stage") {
      Coverage stage;
      long full = 0, lines = 0;
      const char* colon = std::strchr(text, ':');
      if (!colon) return false;
      // ParseInt needs its text to end after the number, so the part before the colon is copied
      // into a string. 8:12 gives fullPly 8 and linesPly 12.
      if (!ParseInt(std::string(text, colon).c_str(), -1, 40, full) ||
          !ParseInt(colon + 1, -1, 40, lines)) {
        return false;
      }
      stage.fullPly = int32_t(full);
      stage.linesPly = int32_t(lines);
      options.stages.push_back(stage);
    } else if (name == "--layer" && ParseInt(text, 1, 41, value)) {
      options.layer = int32_t(value);
    } else if (name == "--threads" && ParseInt(text, 1, 256, value)) {
      options.threads = int32_t(value);
    } else if (name == "--hash-mib" && ParseInt(text, 16, 1 << 20, value)) {
      options.tableMebibytes = size_t(value);
      tableGiven = true;
    } else if (name == "--sample-max-ply" && ParseInt(text, 0, 41, value)) {
      options.sampleMaxPly = int32_t(value);
    } else if (name == "--sample" && ParseInt(text, 0, 1 << 20, value)) {
      options.sample = int32_t(value);
    } else if (name == "--seed" && ParseInt(text, 0, 1L << 62, value)) {
      options.seed = uint64_t(value);
    } else {
      return false;
    }
  }
  // Verify works with a smaller table unless --hash-mib was given; tableGiven tells an explicit
  // 1024 from the default 1024.
  if (options.command == "verify" && !tableGiven) options.tableMebibytes = 256;
  // Done after the loop, so that --variety and --root reach the stages wherever they stand on the
  // command line. scorePly is not copied and stays at its default in a stage.
  for (Coverage& stage : options.stages) {
    stage.varietyPly = options.coverage.varietyPly;
    stage.rootMoves = options.coverage.rootMoves;
  }
  return true;
}

// The intermediate coverages, then the final one.
std::vector<Coverage> Stages(const Options& options) {
  // Two --stage options give three coverages. Run and Tasks go through them in this order, and
  // Progress takes the last one as the final.
  std::vector<Coverage> stages = options.stages;
  stages.push_back(options.coverage);
  return stages;
}

// The files add up in one store. On failure it may be partly filled, so the callers give up.
bool LoadCheckpoints(const std::vector<std::string>& paths, SolvedStore& store) {
  for (const std::string& path : paths) {
    std::string error;
    const bool loaded = std::filesystem::is_directory(path) ? store.LoadFolder(path, error)
                                                            : store.Load(path, error);
    if (!loaded) {
      std::fprintf(stderr, "zentu-bookgen: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

int Run(const Options& options) {
  // The folder is both read and written: the facts in it are loaded and new ones go to its
  // run.log, so there can be just one.
  if (options.checkpoints.size() != 1) {
    std::fprintf(stderr, "zentu-bookgen: run needs exactly one --checkpoint folder\n");
    return 2;
  }
  const std::string folder = options.checkpoints[0];
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  SolvedStore store;
  if (!LoadCheckpoints(options.checkpoints, store)) return 1;
  AppendLog log(folder + "/run.log");
  if (!log.IsOpen()) {
    std::fprintf(stderr, "zentu-bookgen: cannot open %s/run.log\n", folder.c_str());
    return 1;
  }
  TaskSolver taskSolver(options.tableMebibytes);
  taskSolver.Remember(store);
  std::printf("%s started with %zu known positions, %d threads, %zu MiB table\n", Now().c_str(),
              store.Size(), options.threads, options.tableMebibytes);
  if (options.layer >= 0) {
    const std::vector<Task> tasks = LayerTasks(options.layer, store);
    std::printf("%s layer %d: %zu positions left to solve\n", Now().c_str(), options.layer,
                tasks.size());
    std::fflush(stdout);
    if (!RunTasks(tasks, options.threads, taskSolver, store, log, stdout)) return 1;
    if (options.coverage.fullPly < 0 && options.coverage.linesPly < 0 &&
        options.coverage.scorePly < 0) {
      return 0;
    }
  }
  // Each stage plans from the store as the previous one left it, so facts found earlier count for
  // the later ones.
  for (const Coverage& stage : Stages(options)) {
    if (!RunCoverage(stage, options.threads, taskSolver, store, log, stdout)) return 1;
  }
  return 0;
}

// A task line: key, kind and ply, and for a score with a known lower bound the bound.
void PrintTask(const Task& task) {
  // Key 1a2b, kind a and ply 12 print as 00000000001a2b a 12. Solve reads this format back, so
  // both have to change together.
  std::printf("%014llx %c %d", static_cast<unsigned long long>(task.key), task.Kind(), task.ply);
  if (task.scoreAtLeast != SolvedFact::kUnknownScore) std::printf(" %d", task.scoreAtLeast);
  std::printf("\n");
}

int Tasks(const Options& options) {
  SolvedStore store;
  if (!LoadCheckpoints(options.checkpoints, store)) return 1;
  if (options.layer >= 0) {
    for (const Task& task : LayerTasks(options.layer, store)) PrintTask(task);
    return 0;
  }
  // Takes the first stage with open tasks and stops there, so a later stage gets its turn once the
  // earlier ones are complete. No output means that nothing is left to start.
  for (const Coverage& stage : Stages(options)) {
    const Plan plan = MakePlan(stage, store);
    if (plan.tasks.empty()) continue;
    for (const Task& task : NextBatch(plan, {})) PrintTask(task);
    break;
  }
  return 0;
}

int Solve(const Options& options) {
  std::vector<Task> tasks;
  std::string line;
  // Input is read to the end and checked before solving starts, so a bad line costs no solving.
  // Lines with fewer than two fields are skipped.
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string keyText, kind;
    if (!(fields >> keyText >> kind)) continue;
    char* end = nullptr;
    const uint64_t key = std::strtoull(keyText.c_str(), &end, 16);
    const std::optional<BookPosition> position = PositionOfKey(key);
    // The key must be the canonical one, since a position and its mirror image would otherwise be
    // filed under two keys; *end catches characters after the hex digits.
    if (*end != '\0' || (kind != "a" && kind != "v" && kind != "s") || !position ||
        position->Canonical().Key() != key) {
      std::fprintf(stderr, "zentu-bookgen: not a task: %s\n", line.c_str());
      return 1;
    }
    // Kind v leaves both flags false and asks for the value alone. The ply comes from the decoded
    // key, not from the line.
    Task task{key, position->ply, kind == "a", kind == "s"};
    int ply = 0, atLeast = 0;
    // The third field is read just to reach the fourth. A line without a bound makes the read
    // fail, and scoreAtLeast keeps its default.
    if (task.wantScore && fields >> ply >> atLeast) {
      if (atLeast < -solver::kCells || atLeast > solver::kCells) {
        std::fprintf(stderr, "zentu-bookgen: not a task: %s\n", line.c_str());
        return 1;
      }
      task.scoreAtLeast = int8_t(atLeast);
    }
    tasks.push_back(task);
  }
  TaskSolver taskSolver(options.tableMebibytes);
  SolvedStore known;  // optional: facts that spare searches
  if (!LoadCheckpoints(options.checkpoints, known)) return 1;
  taskSolver.Remember(known);
  for (Task& task : tasks) {
    // For a score task, a value already known is handed over with it.
    if (const SolvedFact* fact = known.Find(task.key); fact && task.wantScore) {
      task.knownValue = fact->value;
    }
  }
  std::mutex mutex;
  std::atomic<size_t> next{0};
  const auto worker = [&]() {
    // next++ on the atomic gives each index to one thread without a lock. Each thread goes past
    // the end once, which ends its loop.
    for (size_t i; (i = next++) < tasks.size();) {
      taskSolver.Solve(tasks[i], [&](uint64_t key, const SolvedFact& fact) {
        // Facts come from several threads; the lock keeps the lines whole, and the flush passes
        // each one on at once, so it survives if the process ends early.
        const std::lock_guard<std::mutex> lock(mutex);
        std::printf("%s\n", FormatFact(key, fact, true).c_str());
        std::fflush(stdout);
      });
    }
  };
  std::vector<std::thread> pool;
  for (int32_t i = 0; i < options.threads; ++i) pool.emplace_back(worker);
  for (std::thread& thread : pool) thread.join();
  return 0;
}

// Solved positions, CPU time and nodes by ply, from the facts that carry their cost.
void PrintCosts(const SolvedStore& store, std::ostream& out) {
  struct PlyCost {
    int64_t positions = 0;
    double seconds = 0;
    double nodes = 0;
  };
  // One slot more than the books have plies, so that a position of kBookPlies stones has its
  // place.
  PlyCost costs[zentu::kBookPlies + 1];
  for (const auto& [key, fact] : store.Facts()) {
    if (fact.nodes == 0) continue;
    const std::optional<BookPosition> position = PositionOfKey(key);
    if (!position) continue;
    PlyCost& cost = costs[position->ply];
    ++cost.positions;
    cost.seconds += fact.seconds;
    cost.nodes += double(fact.nodes);
  }
  out << "ply  solved   cpu-seconds  positions/s  s/position    Mnodes/s\n";
  PlyCost total;
  for (int32_t ply = 0; ply <= zentu::kBookPlies; ++ply) {
    const PlyCost& cost = costs[ply];
    if (!cost.positions) continue;
    char line[128];
    // 200 positions in 50 s with 100 million nodes print 4.000 positions/s, 0.250 s/position and
    // 2.00 Mnodes/s. The skip above rules out a division by zero positions; seconds can be 0 and
    // are tested here.
    std::snprintf(line, sizeof(line), "%3d %7lld %13.1f %12.3f %11.3f %11.2f\n", ply,
                  static_cast<long long>(cost.positions), cost.seconds,
                  cost.seconds > 0 ? double(cost.positions) / cost.seconds : 0.0,
                  cost.seconds / double(cost.positions),
                  cost.seconds > 0 ? cost.nodes / cost.seconds / 1e6 : 0.0);
    out << line;
    total.positions += cost.positions;
    total.seconds += cost.seconds;
  }
  out << "all " << total.positions << " positions, " << total.seconds << " CPU seconds\n";
}

int Build(const Options& options) {
  if (options.booksFolder.empty()) {
    std::fprintf(stderr, "zentu-bookgen: build needs --books\n");
    return 2;
  }
  SolvedStore store;
  if (!LoadCheckpoints(options.checkpoints, store)) return 1;
  // The plan holds both the books that follow from the known facts and the tasks still open, so
  // books are written from an incomplete run too, and the last line printed says how much is left.
  const Plan plan = MakePlan(options.coverage, store);
  std::string error;
  if (!WriteBooks(options.booksFolder, plan.books, error)) {
    std::fprintf(stderr, "zentu-bookgen: %s\n", error.c_str());
    return 1;
  }
  PrintRecordCounts(CountRecords(plan.books), std::cout);
  std::cout << plan.tasks.size() << " tasks left for " << options.coverage.Describe() << '\n';
  return 0;
}

int Merge(const Options& options) {
  if (options.booksFolder.empty() || options.workFolder.empty()) {
    std::fprintf(stderr, "zentu-bookgen: merge needs --work and --books\n");
    return 2;
  }
  SolvedStore store;
  std::vector<std::string> paths = options.checkpoints;
  // The compact file is both input and output: an earlier one is loaded with the checkpoints, so
  // saving adds to its facts instead of losing them. On the first merge it does not exist yet.
  const std::string solvedFile = options.workFolder + "/solved.txt.gz";
  if (std::filesystem::exists(solvedFile)) paths.push_back(solvedFile);
  if (!LoadCheckpoints(paths, store)) return 1;
  const Plan plan = MakePlan(options.coverage, store);
  std::string error;
  std::filesystem::create_directories(options.workFolder);
  // The facts are saved first, and if that fails the books are not touched.
  if (!store.Save(solvedFile, error) || !WriteBooks(options.booksFolder, plan.books, error)) {
    std::fprintf(stderr, "zentu-bookgen: %s\n", error.c_str());
    return 1;
  }
  std::ofstream coverage(options.workFolder + "/coverage.txt", std::ios::trunc);
  coverage << options.coverage.Describe() << '\n';
  // Collected as text because it goes to standard output in any case, but to stats.txt just when
  // costs are known.
  std::ostringstream stats;
  stats << "coverage " << options.coverage.Describe() << ", " << plan.tasks.size()
        << " tasks left\n\nrecords per ply\n";
  PrintRecordCounts(CountRecords(plan.books), stats);
  stats << "\ncost of the solved positions (CPU time of the solves)\n";
  PrintCosts(store, stats);
  // Costs live only in the run's logs: keep the last statistics when merging without them.
  bool haveCosts = false;
  for (const auto& [key, fact] : store.Facts()) haveCosts |= fact.nodes != 0;
  if (haveCosts) std::ofstream(options.workFolder + "/stats.txt", std::ios::trunc) << stats.str();
  std::cout << stats.str();
  return 0;
}

int Progress(const Options& options) {
  SolvedStore store;
  if (!LoadCheckpoints(options.checkpoints, store)) return 1;
  const std::vector<Coverage> stages = Stages(options);
  for (const Coverage& stage : stages) {
    const Plan plan = MakePlan(stage, store);
    int32_t left[zentu::kBookPlies + 1] = {};
    for (const Task& task : plan.tasks) ++left[task.ply];
    std::cout << stage.Describe() << ": " << plan.tasks.size() << " tasks left\n"
              << "ply  positions  tasks-left  score-positions\n";
    for (int32_t ply = 0; ply <= zentu::kBookPlies; ++ply) {
      if (!plan.positionsPerPly[ply] && !left[ply] && !plan.scorePositionsPerPly[ply]) continue;
      char line[80];
      std::snprintf(line, sizeof(line), "%3d %10d %11d %16d\n", ply, plan.positionsPerPly[ply],
                    left[ply], plan.scorePositionsPerPly[ply]);
      std::cout << line;
    }
    // Compares addresses, which works because stage is a reference into stages; with a copy the
    // records of the final coverage would not be printed.
    if (&stage == &stages.back()) PrintRecordCounts(CountRecords(plan.books), std::cout);
  }
  PrintCosts(store, std::cout);
  std::cout << store.Size() << " positions known\n";
  return 0;
}

int Verify(const Options& options) {
  if (options.booksFolder.empty()) {
    std::fprintf(stderr, "zentu-bookgen: verify needs --books\n");
    return 2;
  }
  VerifyOptions verify;
  verify.sample = options.sample;
  verify.sampleMaxPly = options.sampleMaxPly;
  verify.seed = options.seed;
  verify.tableMebibytes = options.tableMebibytes;
  return VerifyBooks(options.booksFolder, verify, std::cout) ? 0 : 1;
}

}  // namespace
}  // namespace bookgen

int main(int argc, char** argv) {
  using namespace bookgen;
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string& command = options.command;
  // Solve can do without known facts and Verify reads books alone. An unknown command without
  // checkpoints is also stopped here; with them it falls through to the usage text at the end.
  if (command != "solve" && command != "verify" && options.checkpoints.empty()) {
    std::fprintf(stderr, "zentu-bookgen: %s needs --checkpoint\n", command.c_str());
    return 2;
  }
  if (command == "run") return Run(options);
  if (command == "tasks") return Tasks(options);
  if (command == "solve") return Solve(options);
  if (command == "build") return Build(options);
  if (command == "merge") return Merge(options);
  if (command == "progress") return Progress(options);
  if (command == "verify") return Verify(options);
  std::fputs(kUsage, stderr);
  return 2;
}
