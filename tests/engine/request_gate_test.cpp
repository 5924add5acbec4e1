// The request gate and the manual-reset event under it.
#include "engine/library/request_gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/library/manual_reset_event.h"
#include "engine/library/state.h"

namespace zentu {
namespace {

TEST(RequestGate, OneRequestAtATimeAndIdleWhenLeft) {
  ASSERT_TRUE(IdleEvent().IsSet());
  {
    const RequestGate outer;
    ASSERT_TRUE(outer.Entered());
    EXPECT_EQ(RequestCount, 1);
    EXPECT_FALSE(IdleEvent().IsSet());
    {
      const RequestGate refused;
      EXPECT_FALSE(refused.Entered());
      // A refused attempt changes nothing.
      EXPECT_EQ(RequestCount, 1);
      EXPECT_FALSE(IdleEvent().IsSet());
    }
    EXPECT_EQ(RequestCount, 1);
    // The request's own thread is known (an unload from inside it must not wait for it).
    EXPECT_TRUE(OnRequestThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = OnRequestThread(); }).join();
    EXPECT_FALSE(elsewhere);
  }
  EXPECT_EQ(RequestCount, 0);
  EXPECT_TRUE(IdleEvent().IsSet());
  EXPECT_FALSE(OnRequestThread());
}

TEST(RequestGate, LeavesWhenARequestThrows) {
  try {
    const RequestGate gate;
    ASSERT_TRUE(gate.Entered());
    throw std::runtime_error("request failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(RequestCount, 0);
  EXPECT_TRUE(IdleEvent().IsSet());
}

TEST(ManualResetEvent, StaysSetUntilReset) {
  ManualResetEvent event;
  EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(10)));
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.Set();
  });
  event.Wait();
  setter.join();
  EXPECT_TRUE(event.WaitFor(std::chrono::milliseconds(0)));  // still set: every waiter passes
  event.Wait();
  event.Reset();
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(5)));
}

}  // namespace
}  // namespace zentu
