// The watchdog thread and cancellation: the threaded parts of the move choice.
#include "engine/choice/watchdog.h"

#include <dirent.h>

#include <thread>

#include "engine/books/book_lookup.h"
#include "engine/choice/move_choice_driver.h"
#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"
#include "tests/engine/thread_cpu_time.h"

namespace zentu {
namespace {

using namespace std::chrono_literals;

// Threads of this process.
int32_t ThreadCount() {
  int32_t count = 0;
  DIR* tasks = opendir("/proc/self/task");
  while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
  closedir(tasks);
  return count;
}

class Watchdog : public ReportingTest {
 protected:
  void TearDown() override {
    SetWatchdogTimeout(kWatchdogTimeout);
    CancelRequested = false;
    ReportingTest::TearDown();
  }
};

TEST_F(Watchdog, RaisesTheAbortFlagOnlyAfterItsTimeLimit) {
  { const SearchWatchdog watchdog(RequestContext()); }
  EXPECT_FALSE(AbortSearch);
  SetWatchdogTimeout(20ms);
  {
    const SearchWatchdog watchdog(RequestContext());
    // However late the watchdog's thread gets to run, it must raise the flag while it lives.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!AbortSearch && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
  }
  EXPECT_TRUE(AbortSearch);
}

// A search in a position whose outcome is known, in the mode the move choice gives it.
TSearchRequest KnownWinRequest(const TestPosition& p, TColumnSet wins) {
  TSearchRequest request;
  request.position = {p.first, p.second, p.heights, p.moveCount};
  request.knownWins = wins;
  request.candidates = wins;
  request.depthLimit = kKnownOutcomeDepthLimit;
  request.winningMode = true;
  return request;
}

TEST_F(Watchdog, FiresInAKnownWonSearchThatRunsTooLong) {
  // First to move wins with five columns (the books hold every early position); choosing among
  // them at ply 2 searches for far longer than the time limit, however fast the machine.
  const TestPosition p = Parse("41");
  TColumnSet win = 0, lose = 0, draw = 0;
  ASSERT_TRUE(LookupResult(p.first, p.second, p.moveCount, win, lose, draw));
  ASSERT_GE(CountColumns[win], 2);
  PruneDeadLines(p.first, p.second);
  const TRepeatMemory before = LastAnswered();
  SetWatchdogTimeout(20ms);
  const int32_t column = RunSearch(RequestContext(), KnownWinRequest(p, win));
  EXPECT_TRUE(column >= 1 && column <= kColumnCount && HasColumn(win, column)) << column;
  EXPECT_TRUE(AbortSearch);
  // An answer cut short is not remembered.
  EXPECT_EQ(LastAnswered().first, before.first);
  EXPECT_EQ(LastAnswered().answer, before.answer);
}

TEST_F(Watchdog, IsJoinedWhenTheSearchEndsByAnException) {
  // A long search under the watchdog: off the books at ply 2, every column a candidate.
  const TestPosition p = Parse("17");
  PruneDeadLines(p.first, p.second);
  TSearchRequest request;
  request.position = {p.first, p.second, p.heights, p.moveCount};
  request.candidates = kAllColumns;
  request.depthLimit = kKnownOutcomeDepthLimit;
  request.losingMode = true;
  // ThreadSanitizer starts a helper thread of its own with the first thread; not ours to count.
  std::thread([] {}).join();
  const int32_t threads = ThreadCount();
  // Cancel as Cancel does, once the search is well under way.
  const pthread_t searcher = pthread_self();
  const auto searched = CpuTimeOf(searcher);
  std::thread canceller([&] {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (CpuTimeOf(searcher) < searched + 50ms && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    CancelRequested = true;
    AbortSearch = true;
  });
  EXPECT_THROW(RunSearch(RequestContext(), request), SearchAborted);
  canceller.join();
  EXPECT_EQ(ThreadCount(), threads);
}

}  // namespace
}  // namespace zentu
