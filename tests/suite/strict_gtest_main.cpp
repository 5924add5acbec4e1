// The main of every GoogleTest program here: a test that skips fails instead, since a skip would
// otherwise count as passed and hide whatever made the test give up.
#include <gtest/gtest.h>

namespace {

class SkipFails : public ::testing::EmptyTestEventListener {
  // Runs before the printer's own end-of-test report, so the test is reported as failed.
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (test.result()->Skipped()) {
      ADD_FAILURE() << "the test skipped, which fails it: set up what it needs or let it fail";
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SkipFails);
  return RUN_ALL_TESTS();
}
