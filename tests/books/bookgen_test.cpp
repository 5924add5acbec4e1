// The book generator on a small coverage that starts late in a game (cheap to solve): the books
// verify, do not depend on the thread count, survive an interrupted run, and verify catches
// broken books. Also the checkpoint's fact lines and the key decoding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "book_files.h"
#include "book_plan.h"
#include "book_position.h"
#include "book_run.h"
#include "book_verify.h"
#include "engine/search/solver/solver.h"
#include "file_io.h"
#include "solved_store.h"
#include "task_solver.h"

namespace bookgen {
namespace {

namespace fs = std::filesystem;

Coverage SmallCoverage() {
  Coverage coverage;
  coverage.rootMoves = "43443335552";  // 11 stones
  coverage.fullPly = 13;
  coverage.linesPly = 15;
  coverage.varietyPly = 14;
  coverage.scorePly = 14;
  return coverage;
}

// Test processes may run side by side: each gets folders of its own.
std::string FolderPrefix() {
  return "bookgen_" + std::to_string(getpid()) + "_";
}

std::string FreshFolder(const std::string& name) {
  const fs::path folder = fs::path(testing::TempDir()) / (FolderPrefix() + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder.string();
}

// Runs the small coverage to the end with a log in `folder`, starting from `store`.
void RunToTheEnd(const std::string& folder, int32_t threads, SolvedStore& store) {
  TaskSolver taskSolver(64);
  taskSolver.Remember(store);
  AppendLog log(folder + "/run.log");
  ASSERT_TRUE(log.IsOpen());
  ASSERT_TRUE(RunCoverage(SmallCoverage(), threads, taskSolver, store, log, nullptr));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string BookBytes(const std::string& folder) {
  return ReadFile(folder + "/" + kResultBookFile) + ReadFile(folder + "/" + kMoveBookFile) +
         ReadFile(folder + "/" + kEvenMoveBookFile) + ReadFile(folder + "/" + kScoreBookFile);
}

bool Verify(const std::string& folder, int32_t sample) {
  std::ostringstream report;
  VerifyOptions options;
  options.sample = sample;
  options.tableMebibytes = 64;
  const bool ok = VerifyBooks(folder, options, report);
  if (!ok) std::cerr << report.str();
  return ok;
}

class SmallBooks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::string(FreshFolder("small"));
    store_ = new SolvedStore;
    RunToTheEnd(*folder_, 2, *store_);
    plan_ = new Plan(MakePlan(SmallCoverage(), *store_));
    std::string error;
    ASSERT_TRUE(WriteBooks(*folder_, plan_->books, error)) << error;
  }
  static void TearDownTestSuite() {
    for (const auto& entry : fs::directory_iterator(testing::TempDir())) {
      if (entry.path().filename().string().starts_with(FolderPrefix())) {
        fs::remove_all(entry.path());
      }
    }
    delete plan_;
    delete store_;
    delete folder_;
  }
  static std::string* folder_;
  static SolvedStore* store_;
  static Plan* plan_;
};
std::string* SmallBooks::folder_;
SolvedStore* SmallBooks::store_;
Plan* SmallBooks::plan_;

TEST_F(SmallBooks, AreCompleteAndPassVerify) {
  EXPECT_TRUE(plan_->tasks.empty());
  EXPECT_EQ(plan_->books.result[11].size(), 1u);  // the root, fully covered
  EXPECT_EQ(plan_->books.move[11].size(), 1u);
  EXPECT_FALSE(plan_->books.evenMove[12].empty());
  EXPECT_FALSE(plan_->books.result[15].empty());  // the deepest lines
  EXPECT_TRUE(plan_->books.move[16].empty());
  EXPECT_TRUE(Verify(*folder_, 24));
}

TEST_F(SmallBooks, DoNotDependOnTheThreadCount) {
  const std::string other = FreshFolder("one_thread");
  SolvedStore store;
  RunToTheEnd(other, 1, store);
  std::string error;
  ASSERT_TRUE(WriteBooks(other, MakePlan(SmallCoverage(), store).books, error)) << error;
  EXPECT_EQ(BookBytes(other), BookBytes(*folder_));
}

// The full width is solved bottom-up: with nothing known only the layer below it is searched,
// and the answers above it, derived or searched, are the ones a root search gives.
TEST_F(SmallBooks, FullWidthFollowsFromTheLayerBelowIt) {
  const Coverage coverage = SmallCoverage();
  const Plan fresh = MakePlan(coverage, SolvedStore{});
  ASSERT_FALSE(fresh.tasks.empty());
  for (const Task& task : fresh.tasks) {
    EXPECT_EQ(task.ply, coverage.fullPly + 1);
    EXPECT_FALSE(task.wantAnswer);
  }
  solver::TranspositionTable table(solver::TranspositionTable::BucketBitsForMebibytes(64));
  solver::Solver solver(table);
  int32_t checked = 0;
  for (int32_t ply = 11; ply <= coverage.fullPly; ++ply) {
    for (const zentu::TBookRecord& record : plan_->books.move[ply]) {
      const BookPosition position = *PositionOfKey(uint64_t(record.key));
      const solver::RootResult result = solver.BestMove(position.ToSolverBoard(), true);
      EXPECT_EQ(record.data[0], zentu::ColumnBit(result.column + 1)) << record.key;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
}

// The score book holds every position from the root to its layer, and each score, solved at the
// layer or derived above it, is the one a fresh search finds.
TEST_F(SmallBooks, ScoreBookHoldsTheExactScoreOfEveryPosition) {
  const Coverage coverage = SmallCoverage();
  solver::TranspositionTable table(solver::TranspositionTable::BucketBitsForMebibytes(64));
  solver::Solver solver(table);
  for (int32_t ply = 11; ply <= coverage.scorePly; ++ply) {
    const auto& records = plan_->books.scores[ply];
    EXPECT_EQ(int32_t(records.size()), plan_->scorePositionsPerPly[ply]) << ply;
    EXPECT_FALSE(records.empty()) << ply;
    for (const zentu::TScoreRecord record : records) {
      const BookPosition position = *PositionOfKey(zentu::ScoreRecordKey(record));
      EXPECT_EQ(zentu::ScoreRecordScore(record), solver.Score(position.ToSolverBoard()))
          << std::hex << zentu::ScoreRecordKey(record);
    }
  }
  EXPECT_TRUE(plan_->books.scores[coverage.scorePly + 1].empty());
}

// A layer below positions of known score: each task carries the best of its parents' scores,
// negated, as a lower bound; the bound is never above the score a fresh search finds, is the score
// itself where a parent chose that stone, and a task solved with it gives the same score.
TEST_F(SmallBooks, TheNextLayersTasksAreBoundedByTheirParentsScores) {
  Coverage deeper = SmallCoverage();
  deeper.scorePly = 15;
  const Plan plan = MakePlan(deeper, *store_);
  solver::TranspositionTable table(solver::TranspositionTable::BucketBitsForMebibytes(64));
  solver::Solver solver(table);
  TaskSolver taskSolver(64);
  int32_t tasks = 0, exact = 0;
  for (const Task& task : plan.tasks) {
    if (!task.wantScore || task.ply != 15 || tasks == 150) continue;
    ++tasks;
    ASSERT_NE(task.scoreAtLeast, SolvedFact::kUnknownScore) << std::hex << task.key;
    const int score = solver.Score(PositionOfKey(task.key)->ToSolverBoard());
    EXPECT_LE(task.scoreAtLeast, score) << std::hex << task.key;
    if (task.scoreAtLeast == score) ++exact;
    SolvedFact fact;
    taskSolver.Solve(task, [&](uint64_t key, const SolvedFact& found) {
      if (key == task.key) fact = found;
    });
    EXPECT_EQ(fact.score, score) << std::hex << task.key;
  }
  EXPECT_EQ(tasks, 150);
  EXPECT_GT(exact, 0);
}

// A run killed in the middle of writing a line: the torn line is dropped, the rest is reused,
// and finishing the run gives the same books.
TEST_F(SmallBooks, ResumeAfterAnInterruptedWriteGivesTheSameBooks) {
  const std::string log = ReadFile(*folder_ + "/run.log");
  const std::string resumed = FreshFolder("resumed");
  size_t cut = log.size() / 2;
  while (log[cut] == '\n') ++cut;  // inside a line
  std::ofstream(resumed + "/run.log", std::ios::binary) << log.substr(0, cut);

  SolvedStore store;
  std::string error;
  ASSERT_TRUE(store.LoadFolder(resumed, error)) << error;
  EXPECT_LT(store.Size(), store_->Size());
  RunToTheEnd(resumed, 2, store);
  ASSERT_TRUE(WriteBooks(resumed, MakePlan(SmallCoverage(), store).books, error)) << error;
  EXPECT_EQ(BookBytes(resumed), BookBytes(*folder_));
  // The resumed log starts its first fact on a line of its own: the folder loads again.
  SolvedStore reloaded;
  ASSERT_TRUE(reloaded.LoadFolder(resumed, error)) << error;
  EXPECT_EQ(reloaded.Size(), store.Size());
}

// Score tasks give the exact score, whether the value is known beforehand or not.
TEST(TaskSolver, ScoreTasksGiveTheExactScore) {
  std::ifstream in(std::string(SCORED_POSITIONS_DIR) + "/middle-easy.txt");
  std::string moves;
  int score;
  TaskSolver taskSolver(64);
  for (int i = 0; i < 40 && in >> moves >> score; ++i) {
    const auto position = PositionOfMoves(moves);
    ASSERT_TRUE(position) << moves;
    Task task{position->Canonical().Key(), position->ply, false, true};
    if (i % 2 == 0) task.knownValue = int8_t(solver::Sign(score));
    SolvedFact fact;
    taskSolver.Solve(task, [&](uint64_t key, const SolvedFact& found) {
      if (key == task.key) fact = found;
    });
    EXPECT_EQ(fact.score, score) << moves;
    EXPECT_EQ(fact.value, solver::Sign(score)) << moves;
  }
}

TEST_F(SmallBooks, VerifyFindsBrokenBooks) {
  struct Case {
    const char* fault;
    void (*breakBooks)(BookSet&);
  };
  const Case cases[] = {
      {"keys out of order", [](BookSet& b) { std::swap(b.result[13][0], b.result[13][1]); }},
      {"overlapping sets", [](BookSet& b) { b.result[13][0].data[1] |= b.result[13][0].data[2]; }},
      {"sets short of the playable columns",
       [](BookSet& b) {
         b.result[13][0].data[1] = b.result[13][0].data[2] = b.result[13][0].data[3] = 0;
       }},
      {"answer outside the board", [](BookSet& b) { b.move[13][0].data[0] = 1; }},
      {"key of another ply", [](BookSet& b) { b.move[13][0].key = b.move[12][0].key; }},
      {"even book at an odd ply", [](BookSet& b) { b.evenMove[13].push_back(b.move[13][0]); }},
      {"score not the best of its moves'",
       [](BookSet& b) {
         auto& record = b.scores[13][0];
         record = zentu::MakeScoreRecord(zentu::ScoreRecordKey(record),
                                         zentu::ScoreRecordScore(record) == 0 ? 1 : 0);
       }},
      {"score records out of order",
       [](BookSet& b) { std::swap(b.scores[14][0], b.scores[14][1]); }},
      {"score of a deepest position wrong",
       [](BookSet& b) {
         for (auto& record : b.scores[14]) {
           record = zentu::MakeScoreRecord(zentu::ScoreRecordKey(record),
                                           zentu::ScoreRecordScore(record) + 1);
         }
       }},
      {"win and loss swapped",
       [](BookSet& b) {
         for (auto& record : b.result[15]) {
           if (record.data[1] != 0 && record.data[2] != 0) {
             std::swap(record.data[1], record.data[2]);
             return;
           }
         }
         FAIL() << "no record with both wins and losses";
       }},
  };
  for (const Case& c : cases) {
    BookSet broken = plan_->books;
    c.breakBooks(broken);
    const std::string folder = FreshFolder("broken");
    std::string error;
    ASSERT_TRUE(WriteBooks(folder, broken, error)) << error;
    std::ostringstream report;
    VerifyOptions options;
    options.sample = 200;  // every record of the deepest plies
    options.tableMebibytes = 64;
    EXPECT_FALSE(VerifyBooks(folder, options, report)) << c.fault;
  }
  const std::string folder = FreshFolder("cut");
  std::string error;
  ASSERT_TRUE(WriteBooks(folder, plan_->books, error)) << error;
  const std::string bytes = ReadFile(folder + "/" + kMoveBookFile);
  std::ofstream(folder + "/" + kMoveBookFile, std::ios::binary | std::ios::trunc)
      << bytes.substr(0, bytes.size() - 5);
  EXPECT_FALSE(Verify(folder, 0)) << "file cut short";
}

TEST(AppendLog, CutsATornLastLineAndStopsAfterAFailedWrite) {
  const std::string folder = FreshFolder("log");
  const std::string path = folder + "/run.log";
  std::ofstream(path, std::ios::binary) << "00000000000008 1 . 4\n0000000000";
  {
    AppendLog log(path);
    ASSERT_TRUE(log.IsOpen());
    ASSERT_TRUE(log.Append("00000000000010 0 0 ."));
  }
  EXPECT_EQ(ReadFile(path), "00000000000008 1 . 4\n00000000000010 0 0 .\n");
  // A full device: the failed write is the last one tried.
  AppendLog full("/dev/full");
  ASSERT_TRUE(full.IsOpen());
  EXPECT_FALSE(full.Append("00000000000008 1 . 4"));
  EXPECT_FALSE(full.Append("00000000000010 0 0 ."));
  fs::remove_all(folder);
}

TEST(SolvedStore, RefusesMalformedLinesAndContradictions) {
  for (const char* line : {"", "0000000000000", "00000000000008 1 . .x", "00000000000008 2 . .",
                           "00000000000008 1 -3 .", "00000000000008 -1 . 8", "0000000000000g 1 . .",
                           "00000000000008 0 5 ."}) {
    uint64_t key;
    SolvedFact fact;
    EXPECT_FALSE(ParseFact(line, key, fact)) << line;
  }
  uint64_t key;
  SolvedFact fact;
  ASSERT_TRUE(ParseFact("00000000000008 -1 -4 3 1.500 42", key, fact));
  EXPECT_EQ(key, 8u);
  EXPECT_EQ(fact.score, -4);
  EXPECT_EQ(fact.answer, 3);
  EXPECT_EQ(fact.nodes, 42u);

  SolvedStore store;
  std::string error;
  ASSERT_TRUE(store.Add(key, fact, error));
  SolvedFact other = fact;
  other.value = 0;
  other.score = SolvedFact::kUnknownScore;
  EXPECT_FALSE(store.Add(key, other, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(store.Find(key)->value, -1);
  other = SolvedFact{};
  other.value = -1;
  other.answer = 5;
  EXPECT_FALSE(store.Add(key, other, error));
  EXPECT_EQ(store.Find(key)->answer, 3);
}

TEST(SolvedStore, SavesAndLoadsCompressedAndPlainFiles) {
  SolvedStore store;
  std::string error;
  SolvedFact won;
  won.value = 1;
  won.answer = 4;
  SolvedFact lost;
  lost.value = -1;
  lost.score = -2;
  ASSERT_TRUE(store.Add(0x8, won, error));
  ASSERT_TRUE(store.Add(0x1000000000008, lost, error));
  const std::string folder = FreshFolder("store");
  for (const char* name : {"/facts.txt", "/facts.txt.gz"}) {
    ASSERT_TRUE(store.Save(folder + name, error)) << error;
    SolvedStore loaded;
    ASSERT_TRUE(loaded.Load(folder + name, error)) << error;
    EXPECT_EQ(loaded.Size(), 2u);
    EXPECT_EQ(loaded.Find(0x8)->answer, 4);
    EXPECT_EQ(loaded.Find(0x1000000000008)->score, -2);
  }
  EXPECT_NE(ReadFile(folder + "/facts.txt"), ReadFile(folder + "/facts.txt.gz"));
  fs::remove_all(folder);
}

// A checkpoint cut short is an error that names it, not a smaller checkpoint.
TEST(SolvedStore, RefusesACompressedCheckpointCutShort) {
  SolvedStore store;
  std::string error;
  for (uint64_t key = 1; key <= 3000; ++key) {
    SolvedFact fact;
    fact.value = int8_t(key % 3) - 1;
    ASSERT_TRUE(store.Add(key << 8, fact, error));
  }
  const std::string folder = FreshFolder("cut_checkpoint");
  ASSERT_TRUE(store.Save(folder + "/solved.txt.gz", error)) << error;
  const std::string bytes = ReadFile(folder + "/solved.txt.gz");
  std::ofstream(folder + "/solved.txt.gz", std::ios::binary | std::ios::trunc)
      << bytes.substr(0, bytes.size() * 2 / 3);
  SolvedStore loaded;
  EXPECT_FALSE(loaded.LoadFolder(folder, error));
  EXPECT_NE(error.find("solved.txt.gz"), std::string::npos) << error;
  fs::remove_all(folder);
}

// A set of files is replaced as one: an interruption before the list of new files is written
// leaves the old set, one after it is completed to the new set.
TEST(ReplaceFileSet, LeavesTheOldSetOrTheNewOne) {
  const std::string folder = FreshFolder("set");
  std::string error;
  ASSERT_TRUE(ReplaceFileSet(folder, {{"a", "old a"}, {"b", "old b"}}, error)) << error;
  EXPECT_FALSE(FileSetPending(folder));

  // Cut off after the new files, before their list.
  ASSERT_TRUE(ReplaceFile(folder + "/.a.new", "new a", error));
  ASSERT_TRUE(ReplaceFile(folder + "/.b.new", "new b", error));
  ASSERT_TRUE(CompleteFileSet(folder, error)) << error;
  EXPECT_EQ(ReadFile(folder + "/a") + ReadFile(folder + "/b"), "old aold b");
  EXPECT_FALSE(fs::exists(folder + "/.a.new"));

  // Cut off after the list and the first rename.
  ASSERT_TRUE(ReplaceFile(folder + "/a", "new a", error));
  ASSERT_TRUE(ReplaceFile(folder + "/.b.new", "new b", error));
  ASSERT_TRUE(ReplaceFile(folder + "/pending-set.txt", "a\nb\n", error));
  EXPECT_TRUE(FileSetPending(folder));
  ASSERT_TRUE(ReplaceFileSet(folder, {{"c", "new c"}}, error)) << error;  // completes it first
  EXPECT_EQ(ReadFile(folder + "/a") + ReadFile(folder + "/b") + ReadFile(folder + "/c"),
            "new anew bnew c");
  EXPECT_FALSE(FileSetPending(folder));
  fs::remove_all(folder);
}

TEST(BookPosition, KeysDecodeToTheirPositions) {
  // Every position of up to four stones, and the solver's board of each.
  std::vector<std::string> level = {""};
  for (int ply = 0; ply <= 4; ++ply) {
    std::vector<std::string> next;
    for (const std::string& moves : level) {
      const auto position = PositionOfMoves(moves);
      ASSERT_TRUE(position) << moves;
      const auto decoded = PositionOfKey(position->Key());
      ASSERT_TRUE(decoded) << moves;
      EXPECT_EQ(*decoded, *position) << moves;
      solver::Board board;
      ASSERT_TRUE(board.PlayMoves(moves));
      EXPECT_EQ(position->ToSolverBoard().Key(), board.Key()) << moves;
      EXPECT_EQ(position->Canonical(), position->Mirrored().Canonical()) << moves;
      for (char column = '1'; column <= '7'; ++column) next.push_back(moves + column);
    }
    level = std::move(next);
  }
  const uint64_t column1Field = uint64_t{1} << 54;
  for (uint64_t key : {
           uint64_t{1} << 56,                     // above 2^56
           column1Field,                          // a stone of the second player alone
           uint64_t{0xF} | 3 * column1Field,      // four in a row
           uint64_t{0x810204081} | column1Field,  // seven stones in column 1
       }) {
    EXPECT_FALSE(PositionOfKey(key)) << std::hex << key;
  }
}

}  // namespace
}  // namespace bookgen
