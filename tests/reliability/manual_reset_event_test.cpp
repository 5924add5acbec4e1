// The engine's manual-reset event under a quick Set and Reset: every thread that waits when the
// event is set must return, also when the event is reset again before that thread runs. Cancel
// waits on the idle event this way while one request ends and the next begins at once; a missed
// Set left it waiting through the whole next search.
#include "engine/library/manual_reset_event.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace {

// True while thread `tid` of this process sleeps (state S in its stat line).
bool Sleeping(long tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(')');  // the thread's name may hold blanks and parentheses
  return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'S';
}

TEST(ManualResetEvent, SetReleasesEveryWaiterEvenWhenResetAtOnce) {
  for (int round = 0; round < 200; ++round) {
    zentu::ManualResetEvent event(false);
    std::promise<long> waiting;
    auto waiter = std::async(std::launch::async, [&] {
      waiting.set_value(syscall(SYS_gettid));
      event.Wait();
    });
    // Once the thread sleeps after announcing itself, it sleeps in Wait (a slow machine or a
    // sanitizer may take long to get it there; a Set before it waits is rightly missed).
    const long tid = waiting.get_future().get();
    while (!Sleeping(tid)) std::this_thread::sleep_for(std::chrono::microseconds(100));
    event.Set();
    event.Reset();
    const bool returned = waiter.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    if (!returned) event.Set();  // let the thread end before the test fails
    ASSERT_TRUE(returned) << "a waiter missed a Set in round " << round;
  }
}

TEST(ManualResetEvent, TimedWaitSeesAQuickSetAndEndsByItsTimeOutOtherwise) {
  zentu::ManualResetEvent event(false);
  EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(5)));
  auto waiter =
      std::async(std::launch::async, [&] { return event.WaitFor(std::chrono::seconds(10)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  event.Set();
  event.Reset();
  EXPECT_TRUE(waiter.get());
  event.Set();
  EXPECT_TRUE(event.WaitFor(std::chrono::milliseconds(0)));
}

}  // namespace
