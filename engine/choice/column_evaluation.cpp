// The column evaluation behind Evaluate: every column's class through the callback as soon as it
// is known, then the replies one move ahead searched into the transposition table.
#include <climits>

#include "engine/choice/column_table.h"
#include "engine/choice/move_choice.h"
#include "engine/choice/move_classification.h"
#include "engine/choice/open_column_solving.h"
#include "engine/position/column_sets.h"
#include "engine/search/root_classification.h"

namespace zentu {

void EvaluateColumns(const TRequestContext& context, uint64_t first, uint64_t second,
                     THeights& heights, int32_t moveCount) {
  const TColumnSet playable = PlayableColumns(heights);
  ReportUnavailableColumns(context, playable);
  TMoveClasses m = ClassifyMoves(first, second, heights, moveCount, playable);
  ReportColumns(context, moveCount, m.win, m.lose, m.draw);
  const TChoicePosition position{first, second, heights, moveCount};
  SolveOpenColumns(context, position, m);

  // Deepening searches settle what the solver could not (no memory for its table, or stopped).
  if ((m.win | m.lose | m.draw) != playable) {
    for (int32_t depth = 1; depth <= kMaxMoveCount - moveCount; ++depth) {
      if ((m.win | m.lose | m.draw) == playable || context.Aborted()) break;
      ClassifyColumns(context, first, second, moveCount, heights, depth, INT32_MAX, INT32_MAX,
                      m.win, m.lose, m.draw);
    }
    ReportColumns(context, moveCount, m.win, m.lose, m.draw);
  }

  StoreClassifiedPosition(position, m);
  if (context.Aborted()) return;

  // The replies one move ahead: searched only when cheap knowledge leaves some of them open.
  TColumnTable replies;
  BuildColumnTable(replies, first, second, playable);
  if (AllOpenEmpty(replies)) return;
  SearchColumnTable(context, replies, first, second, playable);
}

}  // namespace zentu
