// The move-choice pipeline behind ChooseMove: classify every move, play forced and book moves,
// otherwise search (under the watchdog when the outcome is already known) and pick at random
// among equally good columns. A repeated request for the same position gets another column.
#pragma once

#include <cstdint>

#include "engine/choice/search_request.h"
#include "engine/search/request_context.h"

namespace zentu {

// A column of the set chosen uniformly at random; -1 for the empty set.
int32_t RandomColumnFrom(const TRequestContext& context, TColumnSet columns);

// The columns of the set after which the mover can win at once; the whole set when none can.
TColumnSet PreferThreatCreating(const TChoicePosition& p, TColumnSet columns);

// Runs PickMove, under the watchdog when a mode is set.
int32_t RunSearch(const TRequestContext& context, TSearchRequest request);

// The column for the request, or -1.
int32_t PickMove(const TRequestContext& context, TSearchRequest request);

// The last position answered by a search and its answer.
struct TRepeatMemory {
  uint64_t first;
  uint64_t second;
  int32_t answer;
};
TRepeatMemory LastAnswered();

}  // namespace zentu
