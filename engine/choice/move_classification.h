// Sorting every playable column of a position into won, lost, drawn or open from cheap knowledge:
// the transposition table, the result book, the immediate threats and one move of look-ahead.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

// The four sets, from the point of view of the player to move.
struct TMoveClasses {
  TColumnSet win = 0;
  TColumnSet lose = 0;
  TColumnSet draw = 0;
  TColumnSet open = 0;
};

// Classifies the columns of playable (normally every column that is not full). Every column found
// to win is written back into the transposition table as a loss of the position after it, so
// that later requests know it at once.
TMoveClasses ClassifyMoves(uint64_t first, uint64_t second, const THeights& heights,
                           int32_t moveCount, TColumnSet playable);

// True when the opponent's last move was a recorded winning move: some top stone of the player
// who moved last, taken off, leaves a result-book position in which that stone's column wins.
bool LostByBookReply(uint64_t first, uint64_t second, const THeights& heights, int32_t moveCount);

}  // namespace zentu
