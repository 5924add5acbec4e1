// Board geometry: the position's value types, the bit of every cell and the column-set type.
#pragma once

#include <array>
#include <cstdint>

namespace zentu {

inline constexpr int32_t kColumnCount = 7;
inline constexpr int32_t kRowCount = 6;
inline constexpr int32_t kCellCount = kColumnCount * kRowCount;
// A game ends at the latest when every cell holds a stone.
inline constexpr int32_t kMaxMoveCount = kCellCount;

// One bit per column: bit c stands for column c (1 to 7); bit 0 is never a column.
using TColumnSet = uint8_t;
inline constexpr TColumnSet kAllColumns = 0xFE;

// Stones per column; column c is at index c - 1.
using THeights = std::array<int32_t, kColumnCount>;

// A column number 1 to 7.
using TCandidateMove = int8_t;

// A table with one entry per cell, indexed [column][row] with both 1-based; index 0 is unused.
template <typename T>
using TCellTable = std::array<std::array<T, kRowCount + 1>, kColumnCount + 1>;

// Cell (c, r) is bit 7 * (r - 1) + (c - 1): each row fills seven consecutive bits.
constexpr int32_t CellBit(int32_t column, int32_t row) {
  return kColumnCount * (row - 1) + (column - 1);
}

constexpr TColumnSet ColumnBit(int32_t column) {
  return static_cast<TColumnSet>(1u << column);
}

constexpr bool HasColumn(TColumnSet set, int32_t column) {
  return (set >> column) & 1u;
}

inline constexpr uint64_t AllCells = (uint64_t{1} << kCellCount) - 1;

namespace detail {
constexpr TCellTable<uint64_t> MakeCellMask(bool inverted) {
  TCellTable<uint64_t> table{};
  for (int32_t bit = 0; bit < kCellCount; ++bit) {
    const int32_t column = bit % kColumnCount + 1;
    const int32_t row = bit / kColumnCount + 1;
    const uint64_t mask = uint64_t{1} << bit;
    table[column][row] = inverted ? ~mask : mask;
  }
  return table;
}
}  // namespace detail

inline constexpr TCellTable<uint64_t> CellMask = detail::MakeCellMask(false);
inline constexpr TCellTable<uint64_t> NotCellMask = detail::MakeCellMask(true);

}  // namespace zentu
