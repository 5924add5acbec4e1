// Move-string parsing, stone placement and the four-in-a-row test.
#include "engine/position/position.h"

#include "engine/position/lines.h"

namespace zentu {

void ClearPosition(uint64_t& first, uint64_t& second, THeights& heights) {
  first = 0;
  second = 0;
  heights.fill(0);
}

bool ParseMoveString(const char* text, uint64_t& first, uint64_t& second, THeights& heights) {
  ClearPosition(first, second, heights);
  if (text == nullptr) return false;
  for (int32_t moveIndex = 0; text[moveIndex] != '\0'; ++moveIndex) {
    const char ch = text[moveIndex];
    if (ch < '1' || ch > '7') return false;
    const int32_t column = ch - '0';
    if (heights[column - 1] == kRowCount) return false;
    // The height goes up before the stone is placed, because DropStone takes the raised height as
    // the row: the first stone in column 4 makes heights[3] 1 and sets CellMask[4][1].
    ++heights[column - 1];
    PlayMove(first, second, heights, moveIndex, column);
    // Testing after each stone, not once at the end, is what refuses a string that plays on after
    // a win.
    if (HasFour(first) || HasFour(second)) return false;
  }
  return true;
}

uint64_t DropStone(uint64_t& board, const THeights& heights, int32_t column) {
  const uint64_t mask = CellMask[column][heights[column - 1]];
  board |= mask;
  return mask;
}

void PlayMove(uint64_t& first, uint64_t& second, const THeights& heights, int32_t moveIndex,
              int32_t column) {
  DropStone(moveIndex % 2 != 0 ? second : first, heights, column);
}

bool HasFour(uint64_t board) {
  // Demands all bits of m, so an empty mask would match even an empty board; hence the test for 0
  // before the vertical line is tried.
  const auto inside = [board](uint64_t m) { return (m & board) == m; };
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 1; r <= kRowCount; ++r) {
      if (VerticalLineTop[c][r] != 0 && inside(VerticalLineTop[c][r])) return true;
      for (uint64_t m : HorizontalLines[c][r]) {
        if (inside(m)) return true;
      }
      for (uint64_t m : DiagonalLines[c][r]) {
        if (inside(m)) return true;
      }
    }
  }
  return false;
}

THeights HeightsOfBoards(uint64_t both) {
  THeights heights{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    // Counts upwards and stops at the first gap. With three stones row ends at 4, giving height 3;
    // in a full column the bound ends the loop before CellMask is read.
    int32_t row = 1;
    while (row <= kRowCount && (both & CellMask[c][row]) != 0) ++row;
    heights[c - 1] = row - 1;
  }
  return heights;
}

int32_t StoneCount(const THeights& heights) {
  int32_t count = 0;
  for (int32_t h : heights) count += h;
  return count;
}

}  // namespace zentu
