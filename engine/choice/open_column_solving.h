// Settling the columns that cheap knowledge leaves open: each is solved exactly (win, draw or
// loss) by the solver, reported through the evaluation callback as soon as it is proven, and
// stored in the transposition table, so that the classification of later steps and requests
// finds it there.
#pragma once

#include "engine/choice/choice_position.h"
#include "engine/choice/column_solver_pool.h"
#include "engine/choice/move_classification.h"
#include "engine/search/request_context.h"

namespace zentu {

// Moves every open column of m into win, lose or draw, solved on worker threads. Each proven
// column is reported once, alone, as soon as it is proven, and the position after it is stored as
// solved; once every playable column is classified the position itself is stored too. Leaves m as
// it is when the solver's table cannot be had. A cancel raises SearchAborted and
// reports nothing more; the abort flag without a cancel only ends the solving, with the unsolved
// columns left open.
void SolveOpenColumns(const TRequestContext& context, const TChoicePosition& position,
                      TMoveClasses& m);

// The position's outcome for the mover when stored knowledge has it: the transposition table's
// entry for the position, its score in the score book, or the result book's record of the position
// one stone before it, whose class of that stone's column is this position's outcome for the other
// side; else kUnproven.
int32_t KnownPositionValue(const TChoicePosition& position);

// The open columns weakest first: the reverse of the solver's own move order. Refuting the weak
// moves first fills the shared table with what the strong ones need, so the strong ones cost less.
TColumnOrder SolvingOrder(solver::TranspositionTable& table, const solver::Board& board,
                          TColumnSet open);

// What the last SolveOpenColumns did: the columns the workers proved, the columns whose value
// followed from the position's own known value (unsolved, or their solve halted), and the threads
// it started.
struct TOpenColumnStats {
  int32_t solved = 0;
  int32_t followed = 0;
  int32_t threads = 0;
};
TOpenColumnStats LastOpenColumnStats();

// Stores the position's own value when the classes prove it: lost when every move loses, won when
// some move wins, drawn when every move is classified and the best is a draw. A full board (a
// draw) stores nothing.
void StoreClassifiedPosition(const TChoicePosition& position, const TMoveClasses& m);

}  // namespace zentu
