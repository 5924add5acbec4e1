// The exact search: ternary negamax (-1 loses, 0 draw or undecided within depth, +1 wins) with
// incremental threat analysis, forced moves and the transposition table, and the move-level
// screening around it.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"
#include "engine/search/request_context.h"

namespace zentu {

// Value of dropping own's stone into column, looking depth moves ahead (the move itself
// included). Works on a copy of heights. nodes receives the leaves of the last search it ran.
int8_t ExactMoveValue(const TRequestContext& context, uint64_t own, uint64_t other,
                      int32_t moveCount, int32_t column, const THeights& heights, int8_t depth,
                      uint64_t& nodes);

// ExactMoveValue without the screening of immediate wins and blocks; sets nodes to 0 first.
int8_t PlayAndSolve(const TRequestContext& context, uint64_t own, uint64_t other, int32_t moveCount,
                    int32_t column, const THeights& heights, int8_t depth, uint64_t& nodes);

// Negamax value for own (to move) of the position reached by the opponent's stone in lastColumn.
// Changes heights while it searches and restores them before it returns normally. Raises
// SearchAborted at the first interior node after the request's abort flag is set.
int8_t ExactNegamax(const TRequestContext& context, uint64_t own, uint64_t other, int32_t moveCount,
                    THeights& heights, int8_t depth, int8_t alpha, int8_t beta, uint64_t& nodes,
                    int32_t lastColumn);

}  // namespace zentu
