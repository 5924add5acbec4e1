// Lines of four as bit masks: every line through every cell, fixed at compile time. The board's
// own test for four in a row reads them, and the threat tables are derived from them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

// A short list of masks with a fixed capacity, so that building and pruning never allocate.
template <int32_t Capacity>
struct TMaskList {
  int32_t count = 0;
  std::array<uint64_t, Capacity> masks{};

  constexpr void Append(uint64_t mask) { masks[count++] = mask; }
  constexpr const uint64_t* begin() const { return masks.data(); }
  constexpr const uint64_t* end() const { return masks.data() + count; }
  constexpr bool Contains(uint64_t mask) const {
    for (uint64_t m : *this) {
      if (m == mask) return true;
    }
    return false;
  }
  // Equal lists hold the same masks in the same order; slots past count do not matter.
  friend constexpr bool operator==(const TMaskList& a, const TMaskList& b) {
    if (a.count != b.count) return false;
    for (int32_t i = 0; i < a.count; ++i) {
      if (a.masks[i] != b.masks[i]) return false;
    }
    return true;
  }
};

// At most 4 horizontal and 6 diagonal lines pass through one cell.
using THorizontalMasks = TMaskList<4>;
using TDiagonalMasks = TMaskList<6>;

template <typename T>
using TMasks = TCellTable<T>;

namespace detail {
constexpr uint64_t LineMask(int32_t column, int32_t row, int32_t columnStep, int32_t rowStep) {
  uint64_t mask = 0;
  for (int32_t i = 0; i < 4; ++i) mask |= CellMask[column + i * columnStep][row + i * rowStep];
  return mask;
}

constexpr TCellTable<uint64_t> MakeVerticalLineTop() {
  TCellTable<uint64_t> table{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 4; r <= kRowCount; ++r) table[c][r] = LineMask(c, r - 3, 0, 1);
  }
  return table;
}

// Ordered by the line's left end: starting at column c, then c - 1, c - 2, c - 3.
constexpr TMasks<THorizontalMasks> MakeHorizontalLines() {
  TMasks<THorizontalMasks> table{};
  for (int32_t r = 1; r <= kRowCount; ++r) {
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      for (int32_t k = 0; k <= 3; ++k) {
        if (c - k >= 1 && c - k <= 4) table[c][r].Append(LineMask(c - k, r, 1, 0));
      }
    }
  }
  return table;
}

// Rising lines by lower-left end (c - k, r - k), then falling lines by upper-left end
// (c - k, r + k), k = 0 to 3.
constexpr TMasks<TDiagonalMasks> MakeDiagonalLines() {
  TMasks<TDiagonalMasks> table{};
  for (int32_t r = 1; r <= kRowCount; ++r) {
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      for (int32_t k = 0; k <= 3; ++k) {
        if (c - k >= 1 && c - k <= 4 && r - k >= 1 && r - k <= 3) {
          table[c][r].Append(LineMask(c - k, r - k, 1, 1));
        }
      }
      for (int32_t k = 0; k <= 3; ++k) {
        if (c - k >= 1 && c - k <= 4 && r + k >= 4 && r + k <= 6) {
          table[c][r].Append(LineMask(c - k, r + k, 1, -1));
        }
      }
    }
  }
  return table;
}

template <typename List>
constexpr TCellTable<uint64_t> MakeUnion(const TMasks<List>& lines) {
  TCellTable<uint64_t> table{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 1; r <= kRowCount; ++r) {
      for (uint64_t m : lines[c][r]) table[c][r] |= m;
    }
  }
  return table;
}

constexpr TCellTable<uint64_t> MakeThreeBelow(const TCellTable<uint64_t>& verticalLineTop) {
  TCellTable<uint64_t> table{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 1; r <= kRowCount; ++r)
      table[c][r] = verticalLineTop[c][r] & NotCellMask[c][r];
  }
  return table;
}
}  // namespace detail

// The vertical line whose top cell is (c, r); 0 for rows 1 to 3.
inline constexpr TCellTable<uint64_t> VerticalLineTop = detail::MakeVerticalLineTop();
inline constexpr TMasks<THorizontalMasks> HorizontalLines = detail::MakeHorizontalLines();
inline constexpr TMasks<TDiagonalMasks> DiagonalLines = detail::MakeDiagonalLines();
inline constexpr TCellTable<uint64_t> HorizontalUnion = detail::MakeUnion(HorizontalLines);
inline constexpr TCellTable<uint64_t> DiagonalUnion = detail::MakeUnion(DiagonalLines);
// The three cells directly below (c, r) for rows 4 to 6. Pruning never touches it: a vertical
// line below a cell is won or lost by that cell alone.
inline constexpr TCellTable<uint64_t> ThreeBelow = detail::MakeThreeBelow(VerticalLineTop);

}  // namespace zentu
