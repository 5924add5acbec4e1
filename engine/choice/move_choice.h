// The move choice's entry points: the request bodies that the exports hand a parsed position to.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"
#include "engine/search/request_context.h"

namespace zentu {

// The column to play, 1 to 7, or -1.
int32_t ChooseMoveFor(const TRequestContext& context, uint64_t first, uint64_t second,
                      THeights& heights, int32_t moveCount);
// Keeps the answer of the ChooseMoveFor that just ended, once its request is known to have ended
// uncancelled, so that asking again for the same position gets another column. A cancelled
// request never calls it and so leaves nothing that changes the next one.
void RememberChosenMove();

// Reports the value of every column through the evaluation callback.
void EvaluateColumns(const TRequestContext& context, uint64_t first, uint64_t second,
                     THeights& heights, int32_t moveCount);

}  // namespace zentu
