// A program whose one test skips, run to show that a skip fails its test and the run.
#include <gtest/gtest.h>

TEST(SkipFails, Skips) {
  GTEST_SKIP() << "a precondition is missing";
}

TEST(SkipFails, Passes) {}
