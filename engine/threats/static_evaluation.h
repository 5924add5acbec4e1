// The static evaluation: scores a position by the parity of the threats that cannot be played
// at once, for the leaves of the heuristic search and the tie-breaks of the move choice.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

// From the first player's point of view, in [-1, 1]. Odd-row threats of the first player and
// even-row threats of the second tend to be cashed in when the board fills up; values near
// +-0.999 say the threat pattern decides the game, exactly -1 that the second player holds every
// open column.
double StaticEvaluation(uint64_t first, uint64_t second, int32_t moveCount,
                        const THeights& heights);

// The same from the point of view of the player to move; the boards come as (mover, opponent).
double MoverEvaluation(uint64_t mover, uint64_t opponent, int32_t moveCount,
                       const THeights& heights);

}  // namespace zentu
