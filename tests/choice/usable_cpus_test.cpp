// The solver's thread count: the CPU quota texts of both cgroup versions, and the affinity mask of
// the request's thread, which bounds the threads a request starts.
#include "engine/choice/usable_cpus.h"

#include "engine/choice/open_column_solving.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

TEST(UsableCpus, QuotaTexts) {
  const struct {
    const char* text;
    std::optional<int32_t> cpus;
  } cases[] = {
      {"max 100000\n", std::nullopt}, {"100000 100000\n", 1},     {"150000 100000", 2},
      {"50000 100000\n", 1},          {"400000 100000\n", 4},     {"", std::nullopt},
      {"max", std::nullopt},          {"x 100000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CpusOfCpuMax(c.text), c.cpus) << c.text;
  EXPECT_EQ(CpusOfCfsQuota(-1, 100000), std::nullopt);
  EXPECT_EQ(CpusOfCfsQuota(250000, 100000), 3);
  EXPECT_EQ(CpusOfCfsQuota(1000, 100000), 1);
  EXPECT_EQ(CpusOfCfsQuota(100000, 0), std::nullopt);
}

using UsableCpusRequest = ReportingTest;

TEST_F(UsableCpusRequest, ARequestConfinedToOneCpuSolvesOnOneThread) {
  // Off the books, most columns open to cheap knowledge.
  const char* moves = "122435527534575161761";
  {
    const OneCpu confined;
    ASSERT_TRUE(confined.Confined());
    EXPECT_EQ(UsableCpuCount(), 1);
    EvaluateUntilKnown(moves);
    EXPECT_EQ(LastOpenColumnStats().threads, 1);
  }
  EXPECT_GE(UsableCpuCount(), 1);
}

}  // namespace
}  // namespace zentu
