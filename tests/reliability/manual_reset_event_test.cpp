// The engine's manual-reset event under a quick Set and Reset: every thread that waits when the
// event is set must return, also when the event is reset again before that thread runs. Cancel
// waits on the idle event this way while one request ends and the next begins at once; a missed
// Set left it waiting through the whole next search.
#include "engine/manual_reset_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

TEST(ManualResetEvent, SetReleasesEveryWaiterEvenWhenResetAtOnce) {
  for (int round = 0; round < 200; ++round) {
    zentu::ManualResetEvent event(false);
    std::promise<void> waiting;
    auto waiter = std::async(std::launch::async, [&] {
      waiting.set_value();
      event.Wait();
    });
    waiting.get_future().wait();
    std::this_thread::sleep_for(std::chrono::microseconds(200));  // inside Wait by now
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
