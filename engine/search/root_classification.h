// Classifying every column of a root position by exact searches of one depth, and reporting
// column sets through the evaluation callback.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"
#include "engine/search/request_context.h"

namespace zentu {

// Extends wins, losses and draws (the mover's view) with the columns that searches of depth
// further moves decide, reporting each newly decided column at once. Stops early once maxWins
// winning or maxLosses losing columns are known, or when the request's abort flag is set. When
// every playable column is classified, the root's value goes into the transposition table, also
// when a SearchAborted passes through. leafTotal, when given, grows by the leaves searched.
void ClassifyColumns(const TRequestContext& context, uint64_t first, uint64_t second,
                     int32_t moveCount, const THeights& heights, int32_t depth, int32_t maxWins,
                     int32_t maxLosses, TColumnSet& wins, TColumnSet& losses, TColumnSet& draws,
                     uint64_t* leafTotal = nullptr);

// Calls back every column of the three sets (the mover's view) with its exported value.
void ReportColumns(const TRequestContext& context, int32_t moveCount, TColumnSet wins,
                   TColumnSet losses, TColumnSet draws);

// Calls back every column outside playable as full.
void ReportUnavailableColumns(const TRequestContext& context, TColumnSet playable);

}  // namespace zentu
