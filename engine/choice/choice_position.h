// The request's position as the move choice passes it around: both boards, the heights and the
// move count, with the mover's and the opponent's boards at hand.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"
#include "engine/position/position.h"

namespace zentu {

struct TChoicePosition {
  uint64_t first = 0;
  uint64_t second = 0;
  THeights heights{};
  int32_t moveCount = 0;

  bool SecondMoves() const { return moveCount % 2 != 0; }
  uint64_t Mover() const { return SecondMoves() ? second : first; }
  uint64_t Opponent() const { return SecondMoves() ? first : second; }

  // The position after the player to move drops a stone into column (not full).
  TChoicePosition After(int32_t column) const {
    TChoicePosition next = *this;
    ++next.heights[column - 1];
    PlayMove(next.first, next.second, next.heights, moveCount, column);
    ++next.moveCount;
    return next;
  }
};

}  // namespace zentu
