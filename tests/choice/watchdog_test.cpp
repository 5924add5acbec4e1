// The watchdog thread and cancellation: the threaded parts of the move choice.
#include "engine/choice/watchdog.h"

#include <dirent.h>

#include <future>
#include <thread>

#include "engine/books/book_lookup.h"
#include "engine/choice/move_choice_driver.h"
#include "engine/exports.h"
#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"
#include "tests/choice/long_search_position.h"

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
    CancelEvent().Reset();
    ReportingTest::TearDown();
  }
};

TEST_F(Watchdog, RaisesTheAbortFlagOnlyAfterItsTimeLimit) {
  { const SearchWatchdog watchdog; }
  EXPECT_FALSE(AbortSearch);
  SetWatchdogTimeout(20ms);
  {
    const SearchWatchdog watchdog;
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_TRUE(AbortSearch);
}

TEST_F(Watchdog, FiresInAKnownWonSearchThatRunsTooLong) {
  // Winning in 3, 4 or 5, all known once evaluated; choosing among them searches for a while.
  const char* moves = "2776735234471321";
  ExpectNoBookAnswer(moves);
  EvaluateFor(moves);
  const TRepeatMemory before = LastAnswered();
  SetWatchdogTimeout(5ms);
  const int32_t column = ChooseFor(moves);
  EXPECT_TRUE(column >= 3 && column <= 5) << column;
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
  // Cancel as Cancel does, while the search runs.
  std::thread canceller([] {
    std::this_thread::sleep_for(200ms);
    CancelEvent().Set();
    AbortSearch = true;
  });
  EXPECT_THROW(RunSearch(request), SearchAborted);
  canceller.join();
  EXPECT_TRUE(WatchdogEvent().IsSet());
  EXPECT_EQ(ThreadCount(), threads);
}

// The books grow; the long search must stay out of them, or the move choice answers at once.
TEST(Cancel, TheLongSearchPositionIsOffTheBooks) {
  const TestPosition p = Parse(kLongSearchPosition);
  TColumnSet win, lose, draw;
  EXPECT_FALSE(LookupResult(p.first, p.second, p.moveCount, win, lose, draw));
  EXPECT_EQ(BookAnswer(p.first, p.second, p.moveCount), 0);
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const TestPosition after = Parse((std::string(kLongSearchPosition) + char('0' + c)).c_str());
    EXPECT_FALSE(LookupResult(after.first, after.second, after.moveCount, win, lose, draw)) << c;
  }
}

TEST(Cancel, StopsALongMoveChoicePromptly) {
  ::testing::internal::CaptureStderr();
  auto answer = std::async(std::launch::async, [] { return ::ChooseMove(kLongSearchPosition); });
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(::IsBusy(), 1);
  EXPECT_EQ(::Cancel(), 1);
  EXPECT_EQ(::IsBusy(), 0);
  ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(answer.get(), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Operation aborted\n");
  EXPECT_FALSE(AbortSearch);
  EXPECT_EQ(::ChooseMove("445566") % 4, 3);  // 3 or 7: requests run again
}

}  // namespace
}  // namespace zentu
