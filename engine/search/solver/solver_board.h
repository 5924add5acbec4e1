// The solver's own position: two bitboards in a column-major layout with a guard bit on top of
// every column, so that line tests are plain shifts. Independent of the engine's layout; the book
// tools convert between the two.
#pragma once

#include <cstdint>
#include <string_view>

namespace solver {

constexpr int kWidth = 7;
constexpr int kHeight = 6;
constexpr int kCells = kWidth * kHeight;

// Column c (0 = leftmost) holds bits 7c (bottom) to 7c + 5 (top); bit 7c + 6 is always 0.
constexpr uint64_t BottomRow() {
  uint64_t mask = 0;
  for (int c = 0; c < kWidth; ++c) mask |= uint64_t{1} << (c * (kHeight + 1));
  return mask;
}
constexpr uint64_t kBottomMask = BottomRow();
constexpr uint64_t kBoardMask = kBottomMask * ((uint64_t{1} << kHeight) - 1);
// Rows 1, 3 and 5 counted from the bottom, and rows 2, 4 and 6.
constexpr uint64_t kOddRows = kBottomMask * 0b010101;
constexpr uint64_t kEvenRows = kBottomMask * 0b101010;

constexpr uint64_t ColumnMask(int c) {
  return ((uint64_t{1} << kHeight) - 1) << (c * (kHeight + 1));
}
constexpr uint64_t TopCell(int c) {
  return uint64_t{1} << (kHeight - 1 + c * (kHeight + 1));
}
constexpr uint64_t BottomCell(int c) {
  return uint64_t{1} << (c * (kHeight + 1));
}

// The empty cells that would complete a line of four for the stones of `stones`.
constexpr uint64_t WinningCells(uint64_t stones, uint64_t occupied) {
  // Vertical: three stones directly below.
  uint64_t cells = (stones << 1) & (stones << 2) & (stones << 3);
  // Horizontal (shift 7) and both diagonals (shifts 6 and 8): every way a cell can be the
  // missing one of four, as pairs of neighbours on either side.
  for (int shift : {kHeight + 1, kHeight, kHeight + 2}) {
    uint64_t pair = (stones << shift) & (stones << 2 * shift);
    cells |= pair & (stones << 3 * shift);
    cells |= pair & (stones >> shift);
    pair = (stones >> shift) & (stones >> 2 * shift);
    cells |= pair & (stones << shift);
    cells |= pair & (stones >> 3 * shift);
  }
  return cells & (kBoardMask ^ occupied);
}

constexpr bool HasFourInRow(uint64_t stones) {
  for (int shift : {1, kHeight + 1, kHeight, kHeight + 2}) {
    const uint64_t pair = stones & (stones >> shift);
    if (pair & (pair >> 2 * shift)) return true;
  }
  return false;
}

// Reflects a board left to right (column c goes to column 6 - c).
constexpr uint64_t MirrorColumns(uint64_t bits) {
  uint64_t mirrored = 0;
  for (int c = 0; c < kWidth; ++c) {
    const uint64_t column = (bits >> (c * (kHeight + 1))) & 0x7F;
    mirrored |= column << ((kWidth - 1 - c) * (kHeight + 1));
  }
  return mirrored;
}

// Counts set bits without the processor's popcount instruction, which a portable build lacks.
constexpr int BitCount(uint64_t bits) {
  bits = bits - ((bits >> 1) & 0x5555555555555555ull);
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((bits * 0x0101010101010101ull) >> 56);
}

class Board {
 public:
  uint64_t Mover() const { return mover_; }
  uint64_t Occupied() const { return occupied_; }
  int Moves() const { return moves_; }

  bool CanPlay(int column) const { return (occupied_ & TopCell(column)) == 0; }
  uint64_t PlayableCells() const { return (occupied_ + kBottomMask) & kBoardMask; }
  uint64_t CellFor(int column) const { return PlayableCells() & ColumnMask(column); }

  // Plays a cell returned by PlayableCells; the opponent becomes the mover.
  void PlayCell(uint64_t cell) {
    mover_ ^= occupied_;
    occupied_ |= cell;
    ++moves_;
  }
  void Play(int column) { PlayCell(CellFor(column)); }

  bool IsWinningColumn(int column) const {
    return (WinningCells(mover_, occupied_) & CellFor(column)) != 0;
  }
  bool CanWinNow() const { return (WinningCells(mover_, occupied_) & PlayableCells()) != 0; }

  // The playable cells after which the opponent cannot win at once: the forced block when the
  // opponent threatens one cell, nothing when it threatens two, and never a cell just below one
  // of the opponent's winning cells.
  uint64_t NonLosingCells() const {
    uint64_t playable = PlayableCells();
    const uint64_t threats = WinningCells(mover_ ^ occupied_, occupied_);
    const uint64_t forced = playable & threats;
    if (forced) {
      if (forced & (forced - 1)) return 0;
      playable = forced;
    }
    return playable & ~(threats >> 1);
  }

  // How many winning cells the mover has after playing `cell` (higher is tried first).
  int ThreatsAfter(uint64_t cell) const {
    return BitCount(WinningCells(mover_ | cell, occupied_ | cell));
  }

  // Unique among positions: per column, the mover's stones plus the column's filled cells.
  uint64_t Key() const { return mover_ + occupied_; }
  // The same key for a position and its mirror image.
  uint64_t SymmetricKey() const {
    const uint64_t key = Key();
    const uint64_t mirrored = MirrorColumns(key);
    return key < mirrored ? key : mirrored;
  }

  // Plays a move string of columns "1".."7"; false (board unspecified) when a column overflows,
  // a character is not a column, or a move ends the game.
  bool PlayMoves(std::string_view moves) {
    for (char ch : moves) {
      const int column = ch - '1';
      if (column < 0 || column >= kWidth || !CanPlay(column) || IsWinningColumn(column)) {
        return false;
      }
      Play(column);
    }
    return true;
  }

  static Board FromBoards(uint64_t mover, uint64_t occupied, int moves) {
    Board board;
    board.mover_ = mover;
    board.occupied_ = occupied;
    board.moves_ = moves;
    return board;
  }

 private:
  uint64_t mover_ = 0;
  uint64_t occupied_ = 0;
  int moves_ = 0;
};

}  // namespace solver
