// The engine's manual-reset event: it stays set until reset, timed waits end by their time-out,
// and every thread that waits when the event is set returns, also when the event is reset again
// before that thread runs. Cancel waits on the idle event this way while one request ends and the
// next begins at once; a missed Set left it waiting through the whole next search.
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

using namespace std::chrono_literals;

// True while thread `tid` of this process sleeps (state S in its stat line).
bool Sleeping(long tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(')');  // the thread's name may hold blanks and parentheses
  return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'S';
}

// Runs `wait` (a wait on the event) on a thread of its own and returns once that thread sleeps in
// it: a slow machine or a sanitizer may take long to get it there, and a Set before it waits is
// rightly missed. `waiting` is false when it did not get there within a minute.
template <typename Wait>
auto StartWaiter(Wait wait, bool& waiting) {
  std::promise<long> started;
  auto waiter = std::async(std::launch::async, [&started, wait] {
    started.set_value(syscall(SYS_gettid));
    return wait();
  });
  const long tid = started.get_future().get();
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!(waiting = Sleeping(tid)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100us);
  }
  return waiter;
}

TEST(ManualResetEvent, StaysSetUntilResetAndTimedWaitsEndByTheirTimeOut) {
  zentu::ManualResetEvent event(false);
  EXPECT_FALSE(event.WaitFor(5ms));
  // Set before or after the wait begins: either way the wait returns.
  std::thread setter([&] {
    std::this_thread::sleep_for(20ms);
    event.Set();
  });
  event.Wait();
  setter.join();
  EXPECT_TRUE(event.WaitFor(0ms));  // still set: every waiter passes
  event.Wait();
  event.Reset();
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.WaitFor(5ms));
}

TEST(ManualResetEvent, SetReleasesEveryWaiterEvenWhenResetAtOnce) {
  for (int round = 0; round < 200; ++round) {
    zentu::ManualResetEvent event(false);
    bool waiting = false;
    // Odd rounds wait with a time-out, which must see the quick Set as well.
    auto waiter = StartWaiter(
        [&event, round] {
          if (round % 2 != 0) return event.WaitFor(60s);
          event.Wait();
          return true;
        },
        waiting);
    if (!waiting) event.Set();  // let the thread end before the test fails
    ASSERT_TRUE(waiting) << "the waiter never waited in round " << round;
    event.Set();
    event.Reset();
    const bool returned = waiter.wait_for(10s) == std::future_status::ready;
    if (!returned) event.Set();
    ASSERT_TRUE(returned) << "a waiter missed a Set in round " << round;
    EXPECT_TRUE(waiter.get()) << "a timed waiter missed a Set in round " << round;
  }
}

}  // namespace
