// The heuristic search: the exact search's twin for the heuristic phase of the move choice.
// Values are doubles in [-1, 1]: +-1.0 exactly are proven (or taken as proven) results, anything
// between is an estimate; a node at the depth limit is scored by the static evaluation.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"
#include "engine/search/request_context.h"

namespace zentu {

// Value for own of dropping own's stone into column, looking depth (at least 1) moves ahead.
// Works on a copy of heights; adds the leaves it evaluates to nodes. Results of +-1.0, and values
// searched to the end of the game, go into the transposition table.
double HeuristicMoveValue(const TRequestContext& context, uint64_t own, uint64_t other,
                          int32_t moveCount, int32_t column, const THeights& heights, int32_t depth,
                          uint64_t& nodes);

// Negamax value for own (to move) of the position reached by the opponent's stone in lastColumn.
// Changes heights while it searches and restores them before it returns normally. Raises
// SearchAborted at the first interior node after the request's abort flag is set.
double HeuristicNegamax(const TRequestContext& context, uint64_t own, uint64_t other,
                        int32_t moveCount, THeights& heights, int32_t depth, double alpha,
                        double beta, uint64_t& nodes, int32_t lastColumn);

}  // namespace zentu
