// The column evaluation behind Evaluate: every column's class through the callback as soon as it
// is known, then the replies one move ahead searched into the transposition table.
#include <climits>

#include "engine/choice/column_table.h"
#include "engine/choice/move_classification.h"
#include "engine/choice/open_column_solving.h"
#include "engine/library_state.h"
#include "engine/move_choice.h"
#include "engine/position/column_sets.h"
#include "engine/search/root_classification.h"

namespace zentu {

void EvaluateColumns(uint64_t first, uint64_t second, THeights& heights, int32_t moveCount) {
  const TColumnSet playable = PlayableColumns(heights);
  ReportUnavailableColumns(playable);
  TMoveClasses m = ClassifyMoves(first, second, heights, moveCount, playable);
  ReportColumns(moveCount, m.win, m.lose, m.draw);
  const TChoicePosition position{first, second, heights, moveCount};
  SolveOpenColumns(position, m);

  // Deepening searches settle what the solver could not (no memory for its table, or stopped).
  if ((m.win | m.lose | m.draw) != playable) {
    for (int32_t depth = 1; depth <= kMaxMoveCount - moveCount; ++depth) {
      if ((m.win | m.lose | m.draw) == playable || AbortSearch.load()) break;
      ClassifyColumns(first, second, moveCount, heights, depth, INT32_MAX, INT32_MAX, m.win, m.lose,
                      m.draw);
    }
    ReportColumns(moveCount, m.win, m.lose, m.draw);
  }

  StoreClassifiedPosition(position, m);
  if (AbortSearch.load()) return;

  // The replies one move ahead: searched only when cheap knowledge leaves some of them open.
  TColumnTable replies;
  BuildColumnTable(replies, first, second, playable, false);
  if (AllOpenEmpty(replies)) return;
  BuildColumnTable(replies, first, second, playable, true);
}

}  // namespace zentu
