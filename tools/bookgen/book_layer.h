// One layer of the game tree solved bottom-up: every position of one ply (one of a position and
// its mirror image), listed in the order a depth-first walk from the empty board meets them, so
// that neighbouring tasks share most of their search trees and the solver's table stays warm.
#pragma once

#include <cstdint>
#include <vector>

#include "book_plan.h"
#include "solved_store.h"

namespace bookgen {

// Value tasks for every canonical position of `ply` reachable without a four being made, except
// those whose value `store` already knows.
std::vector<Task> LayerTasks(int32_t ply, const SolvedStore& store);

}  // namespace bookgen
