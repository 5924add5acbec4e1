// Stand-in request bodies until the move choice exists: they report full columns and what the
// exact search proves, and choose no move.
#include "engine/library_state.h"
#include "engine/move_choice.h"
#include "engine/position/column_sets.h"
#include "engine/position/position.h"
#include "engine/search/root_classification.h"

namespace zentu {

int32_t ChooseMoveFor(uint64_t, uint64_t, THeights& heights, int32_t) {
  ReportUnavailableColumns(PlayableColumns(heights));
  return -1;
}

void EvaluateColumns(uint64_t first, uint64_t second, THeights& heights, int32_t moveCount) {
  const TColumnSet playable = PlayableColumns(heights);
  ReportUnavailableColumns(playable);
  TColumnSet wins = 0, losses = 0, draws = 0;
  for (int32_t depth = 1; depth <= kMaxMoveCount - moveCount; ++depth) {
    if ((wins | losses | draws) == playable || AbortSearch) break;
    ClassifyColumns(first, second, moveCount, heights, depth, INT32_MAX, INT32_MAX, wins, losses,
                    draws);
  }
}

}  // namespace zentu
