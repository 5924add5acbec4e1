// Mirror images and the opening-book key.
#include "engine/position/book_key.h"

namespace zentu {

namespace {
// Cells lie seven bits apart within a column, so one mask shifted by 0 to 6 selects each column,
// and a sideways move is a plain shift. BookKey compares the top stones of both boards and packs
// the differences above the 42 cell bits.
constexpr uint64_t kColumn1 = 0x810204081;
constexpr uint64_t kColumn2 = kColumn1 << 1;
constexpr uint64_t kColumn3 = kColumn1 << 2;
constexpr uint64_t kColumn4 = kColumn1 << 3;
constexpr uint64_t kColumn5 = kColumn1 << 4;
constexpr uint64_t kColumn6 = kColumn1 << 5;
constexpr uint64_t kColumn7 = kColumn1 << 6;
}  // namespace

uint64_t MirrorBoard(uint64_t board) {
  // Column 1 moves up six bits to column 7, while column 4 stays in place.
  return ((board & kColumn1) << 6) | ((board & kColumn2) << 4) | ((board & kColumn3) << 2) |
         (board & kColumn4) | ((board & kColumn5) >> 2) | ((board & kColumn6) >> 4) |
         ((board & kColumn7) >> 6);
}

std::array<int32_t, kColumnCount> TopStoneRows(uint64_t board) {
  std::array<int32_t, kColumnCount> rows{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = kRowCount; r >= 1; --r) {
      if ((board & CellMask[c][r]) != 0) {
        rows[c - 1] = r;
        break;
      }
    }
  }
  return rows;
}

uint64_t BookKey(uint64_t board, uint64_t other) {
  const auto own = TopStoneRows(board);
  const auto theirs = TopStoneRows(other);
  uint64_t code = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    code *= 4;
    const int32_t above = theirs[c - 1] - own[c - 1];
    // With own top 2 and their top 4 the column adds 2; a negative difference adds 0. Two bits
    // suffice while other has no vertical four, since the difference is then at most 3.
    if (above > 0) code += static_cast<uint64_t>(above);
  }
  return board | (code << kCellCount);
}

}  // namespace zentu
