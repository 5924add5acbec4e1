// Column sets: counting and naming their members, and the sets a position's heights give.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

namespace detail {
constexpr std::array<int32_t, 256> MakeCountColumns() {
  std::array<int32_t, 256> table{};
  for (int32_t set = 0; set < 256; ++set) {
    for (int32_t column = 1; column <= kColumnCount; ++column) table[set] += (set >> column) & 1;
  }
  return table;
}

constexpr std::array<int32_t, 256> MakeSingleColumn() {
  std::array<int32_t, 256> table{};
  for (int32_t column = 1; column <= kColumnCount; ++column) table[1 << column] = column;
  return table;
}
}  // namespace detail

// Number of columns in a set; bit 0 does not count.
inline constexpr std::array<int32_t, 256> CountColumns = detail::MakeCountColumns();
// The column of a one-column set, 0 for every other set.
inline constexpr std::array<int32_t, 256> SingleColumn = detail::MakeSingleColumn();

// Every column that is not full.
constexpr TColumnSet PlayableColumns(const THeights& heights) {
  TColumnSet set = 0;
  for (int32_t column = 1; column <= kColumnCount; ++column) {
    if (heights[column - 1] != kRowCount) set |= ColumnBit(column);
  }
  return set;
}

constexpr TColumnSet OddHeightColumns(const THeights& heights) {
  TColumnSet set = 0;
  for (int32_t column = 1; column <= kColumnCount; ++column) {
    if (heights[column - 1] % 2 != 0) set |= ColumnBit(column);
  }
  return set;
}

constexpr TColumnSet FirstNonEmpty(TColumnSet a, TColumnSet b, TColumnSet c) {
  return a != 0 ? a : (b != 0 ? b : c);
}

}  // namespace zentu
