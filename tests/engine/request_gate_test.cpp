// The request gate: one request at a time, and idle again however the request ends (the event
// under it has its own tests in tests/reliability).
#include "engine/library/request_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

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

}  // namespace
}  // namespace zentu
