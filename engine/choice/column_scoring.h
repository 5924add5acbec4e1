// The exact score of every column of a position: from the score book where it holds them, else
// solved on the usable CPUs, each column's search narrowed by what is already known of its class.
#pragma once

#include <array>
#include <cstdint>

#include "engine/choice/choice_position.h"
#include "engine/position/cells.h"
#include "engine/search/request_context.h"

namespace zentu {

// Each column's score for the mover, columns 1 to 7 at 0 to 6; kFullColumnScore for a full one.
using TColumnScores = std::array<int32_t, kColumnCount>;

// The scores that need no search: full columns, immediate wins and the score book's scores of the
// positions after each column (the rest left as they were). True when every column is known.
bool BookColumnScores(const TChoicePosition& position, TColumnScores& scores);

// The columns of the best score; none when no column is playable.
TColumnSet BestScoredColumns(const TColumnScores& scores);

// Fills scores once every column is known, and only then. A cancel raises SearchAborted; false
// (scores untouched) when the solver's table cannot be had or the abort flag alone stopped the
// solving.
bool ScoreColumnsFor(const TRequestContext& context, const TChoicePosition& position,
                     TColumnScores& scores);

// How the last ScoreColumnsFor came by its scores: columns from the score book or an immediate
// win, columns whose class said a draw, columns solved, and the threads started.
struct TColumnScoreStats {
  int32_t known = 0;
  int32_t drawn = 0;
  int32_t solved = 0;
  int32_t threads = 0;
};
TColumnScoreStats LastColumnScoreStats();

}  // namespace zentu
