// Root candidate ordering.
#include "engine/search/candidate_order.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zentu {
namespace {

using TKeys = std::array<uint64_t, 7>;
using TOrder = std::array<TCandidateMove, 7>;

TEST(SortCandidates, EqualKeysFollowTheQuicksort) {
  struct Case {
    TKeys keys;
    TOrder order;
  };
  const uint64_t big = ~uint64_t{0};
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, {5, 6, 7, 4, 1, 2, 3}},
      {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
      {{7, 6, 5, 4, 3, 2, 1}, {7, 6, 5, 4, 3, 2, 1}},
      {{5, 5, 5, 1, 5, 5, 5}, {4, 5, 6, 7, 2, 3, 1}},
      {{100, 30, 30, 10, 30, 30, 100}, {4, 6, 5, 2, 3, 7, 1}},
      // Unsigned: the largest 64-bit key goes last, 2^63 after everything smaller.
      {{big, 1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7, 1}},
      {{uint64_t{1} << 63, 7, 1, 2, 3, 4, 5}, {3, 4, 5, 6, 7, 2, 1}},
  };
  for (const Case& c : cases) {
    const TKeys before = c.keys;
    const TCandidateList list = SortCandidates(c.keys);
    EXPECT_EQ(list.count, 7);
    EXPECT_EQ(list.columns, c.order) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(c.keys, before);
  }
}

TEST(SortCandidates, EveryColumnExactlyOnce) {
  const TKeys keySets[] = {{3, 3, 1, 1, 2, 2, 3}, {9, 0, 9, 0, 9, 0, 9}, {2, 1, 2, 1, 2, 1, 2}};
  for (const TKeys& keys : keySets) {
    TOrder order = SortCandidates(keys).columns;
    for (size_t i = 1; i < order.size(); ++i) {
      EXPECT_LE(keys[order[i - 1] - 1], keys[order[i] - 1]);
    }
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (TOrder{1, 2, 3, 4, 5, 6, 7}));
  }
}

}  // namespace
}  // namespace zentu
