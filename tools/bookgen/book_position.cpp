// Book positions: keys, mirror images, decoding and conversion to the solver's layout.
#include "book_position.h"

#include <bit>

#include "engine/position/book_key.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/solver_position.h"

namespace bookgen {

using zentu::CellMask;
using zentu::kColumnCount;
using zentu::kRowCount;

uint64_t BookPosition::Key() const {
  return zentu::BookKey(first, second);
}

BookPosition BookPosition::Mirrored() const {
  return {zentu::MirrorBoard(first), zentu::MirrorBoard(second), ply};
}

// The smaller of the two keys wins, so a position and its mirror image give the same result. A
// symmetric position has equal keys and is returned as it is.
BookPosition BookPosition::Canonical() const {
  const BookPosition mirrored = Mirrored();
  return mirrored.Key() < Key() ? mirrored : *this;
}

zentu::THeights BookPosition::Heights() const {
  return zentu::HeightsOfBoards(first | second);
}

zentu::TColumnSet BookPosition::Playable() const {
  return zentu::PlayableColumns(Heights());
}

// Only the mover's stones are tested, after the stone is placed. The column must be playable,
// because After does not check it.
bool BookPosition::WinsWith(int32_t column) const {
  const BookPosition next = After(column);
  return zentu::HasFour(ply % 2 == 0 ? next.first : next.second);
}

// Columns and rows count from 1 but the heights array from 0: with two stones in column 4,
// Heights()[3] is 2 and the new stone lands in row 3. An even ply means the first player moves, so
// the side is chosen before ply is raised. A full column would give a row above the board.
BookPosition BookPosition::After(int32_t column) const {
  BookPosition next = *this;
  const int32_t row = Heights()[column - 1] + 1;
  (ply % 2 == 0 ? next.first : next.second) |= CellMask[column][row];
  ++next.ply;
  return next;
}

solver::Board BookPosition::ToSolverBoard() const {
  return zentu::ToSolverBoard(first, second, ply);
}

// Rebuilds a position from its key, or returns nothing if no unfinished position has that key. A
// key need not be canonical to be accepted.
std::optional<BookPosition> PositionOfKey(uint64_t key) {
  if (key >> 56 != 0) return std::nullopt;
  BookPosition position;
  position.first = key & zentu::AllCells;
  const auto tops = zentu::TopStoneRows(position.first);
  for (int32_t column = 1; column <= kColumnCount; ++column) {
    // Above the first player's cells, each column has two bits, the last column lowest, counting
    // the stones over the first player's top one. Those are all the second player's, and so are
    // the gaps below: with first stones in rows 1 and 3 and a count of 2, the height is 5 and the
    // second player gets rows 2, 4 and 5.
    const int32_t above = int32_t(key >> (zentu::kCellCount + 2 * (kColumnCount - column))) & 3;
    const int32_t height = tops[column - 1] + above;
    if (height > kRowCount) return std::nullopt;
    for (int32_t row = 1; row <= height; ++row) {
      if (!(position.first & CellMask[column][row])) position.second |= CellMask[column][row];
    }
  }
  const int32_t firstStones = std::popcount(position.first);
  const int32_t secondStones = std::popcount(position.second);
  // The first player starts, so the sides are level or the first is one stone ahead.
  if (firstStones != secondStones && firstStones != secondStones + 1) return std::nullopt;
  if (zentu::HasFour(position.first) || zentu::HasFour(position.second)) return std::nullopt;
  position.ply = firstStones + secondStones;
  // Encoding the result again rejects a key with bits that the decoding passed over.
  if (position.Key() != key) return std::nullopt;
  return position;
}

std::optional<BookPosition> PositionOfMoves(const std::string& moves) {
  BookPosition position;
  zentu::THeights heights;
  if (moves.size() > size_t(zentu::kCellCount) ||
      !zentu::ParseMoveString(moves.c_str(), position.first, position.second, heights)) {
    return std::nullopt;
  }
  // Each character is one move, so the length is the ply.
  position.ply = int32_t(moves.size());
  return position;
}

}  // namespace bookgen
