// The board's size, its cell numbering and the play modes: the plain facts that the record,
// the falling discs and the engine's workers share.
#pragma once

#include <cstdint>

namespace tavik {

constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kCells = kColumns * kRows;
constexpr int kMaxMoves = kCells;

enum PlayMode : uint32_t { Demo = 0, VersusComputer = 1, TwoPlayers = 2 };

inline uint32_t CellIndex(int column, int row) {
  return column * kRows + row;
}
inline char ColumnCharacter(int column) {
  return static_cast<char>('1' + column);
}
inline bool IsMoveCharacter(char c) {
  return c >= '1' && c <= '7';
}
inline uint32_t OtherColour(uint32_t colour) {
  return colour == 1 ? 2 : 1;
}

}  // namespace tavik
