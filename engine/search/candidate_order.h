// Move ordering: the fixed column order of the recursive searches and the key sort of the roots.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

// Centre first, then outwards in a fixed zig-zag.
inline constexpr std::array<TCandidateMove, kColumnCount> SearchMoveOrder = {4, 2, 6, 5, 3, 1, 7};

struct TCandidateList {
  int32_t count;
  std::array<TCandidateMove, kColumnCount> columns;
};

// The seven columns ordered by ascending unsigned key (element c - 1 keys column c). Equal keys
// come out in the order this particular quicksort leaves them in, which callers rely on: seven
// equal keys give 5, 6, 7, 4, 1, 2, 3.
TCandidateList SortCandidates(const std::array<uint64_t, kColumnCount>& keys);

}  // namespace zentu
