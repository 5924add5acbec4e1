// Positions as the books see them: the engine's two boards and the ply, with the book key, the
// mirror image, the canonical one of the two (the smaller key), decoding a key back into a
// position, and the conversion to the solver's own board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/position/cells.h"
#include "engine/search/solver/solver_board.h"

namespace bookgen {

struct BookPosition {
  uint64_t first = 0;   // stones of the player who moved first
  uint64_t second = 0;  // stones of the other player
  int32_t ply = 0;      // stones on the board

  bool operator==(const BookPosition&) const = default;

  uint64_t Key() const;
  BookPosition Mirrored() const;
  // The one of the position and its mirror image with the smaller key.
  BookPosition Canonical() const;
  bool IsCanonical() const { return Key() <= Mirrored().Key(); }

  zentu::THeights Heights() const;
  zentu::TColumnSet Playable() const;
  // True when the mover completes four in a row by playing the column.
  bool WinsWith(int32_t column) const;
  // The position after the mover plays the column (1 to 7), which must be playable.
  BookPosition After(int32_t column) const;

  solver::Board ToSolverBoard() const;
};

// The position filed under a key; none when the key cannot be a book key of a position without
// four in a row.
std::optional<BookPosition> PositionOfKey(uint64_t key);

// A move string that is a position to move in; none otherwise.
std::optional<BookPosition> PositionOfMoves(const std::string& moves);

}  // namespace bookgen
