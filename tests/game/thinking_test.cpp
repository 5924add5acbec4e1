// The thinking mark's timing: due half a second into a move request, gone when its worker ends,
// and an ended request that a newer one replaced leaves the newer one's mark alone.
#include "model/thinking.h"

#include <gtest/gtest.h>

#include "model/ticks.h"

namespace tavik {
namespace {

uint32_t fakeNow = 0;

TEST(ThinkingTest, MarkFollowsTheRunningRequest) {
  SetTickSource([] { return fakeNow; });
  fakeNow = 1000;
  uint32_t first = BeginThinking(2);
  EXPECT_EQ(ThinkingMarkPlayer(fakeNow), 0u);
  EXPECT_EQ(ThinkingMarkDueIn(fakeNow), kThinkingMarkDelayMs);
  fakeNow += kThinkingMarkDelayMs - 1;
  EXPECT_EQ(ThinkingMarkPlayer(fakeNow), 0u);
  EXPECT_EQ(ThinkingMarkDueIn(fakeNow), 1u);
  fakeNow += 1;
  EXPECT_EQ(ThinkingMarkPlayer(fakeNow), 2u);

  // A newer request starts the wait again; the old one's end does not take its mark.
  uint32_t second = BeginThinking(1);
  EXPECT_NE(second, first);
  EndThinking(first);
  fakeNow += kThinkingMarkDelayMs;
  EXPECT_EQ(ThinkingMarkPlayer(fakeNow), 1u);
  EndThinking(second);
  EXPECT_EQ(ThinkingMarkPlayer(fakeNow), 0u);
  EXPECT_EQ(ThinkingMarkDueIn(fakeNow), 0u);
  SetTickSource(nullptr);
}

}  // namespace
}  // namespace tavik
