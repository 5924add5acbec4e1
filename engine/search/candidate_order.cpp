// The root quicksort: Hoare partition around the middle key, exchanging equal keys too.
#include "engine/search/candidate_order.h"

#include <utility>

namespace zentu {

namespace {

// Both arrays are 1-based: index 0 is unused.
using TKeys = std::array<uint64_t, kColumnCount + 1>;
using TColumns = std::array<TCandidateMove, kColumnCount + 1>;

void Sort(TKeys& keys, TColumns& columns, int32_t lo, int32_t hi) {
  for (;;) {
    int32_t i = lo;
    int32_t j = hi;
    const uint64_t pivot = keys[(lo + hi) / 2];
    do {
      while (keys[i] < pivot) ++i;
      while (keys[j] > pivot) --j;
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        std::swap(columns[i], columns[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) Sort(keys, columns, lo, j);
    if (i >= hi) return;
    lo = i;  // the right part in this same call
  }
}

}  // namespace

TCandidateList SortCandidates(const std::array<uint64_t, kColumnCount>& keys) {
  TKeys sortedKeys{};
  TColumns columns{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    sortedKeys[c] = keys[c - 1];
    columns[c] = static_cast<TCandidateMove>(c);
  }
  Sort(sortedKeys, columns, 1, kColumnCount);
  TCandidateList list{kColumnCount, {}};
  for (int32_t i = 1; i <= kColumnCount; ++i) list.columns[i - 1] = columns[i];
  return list;
}

}  // namespace zentu
