// The tie-breaks that narrow a set of equally good columns, each a function from a set to a
// subset of it. Unless noted, a tie-break that would leave nothing returns the whole set.
#pragma once

#include <array>
#include <cstdint>

#include "engine/choice/choice_position.h"
#include "engine/choice/column_table.h"
#include "engine/position/cells.h"

namespace zentu {

using TColumnOutcomes = std::array<int8_t, kColumnCount>;
using TColumnEfforts = std::array<uint64_t, kColumnCount>;

// The columns with the greatest outcome (1 > 0 > -1); empty only for the empty set.
TColumnSet BestByOutcome(TColumnSet columns, const TColumnOutcomes& outcomes);

// Drops the columns whose stone lets the opponent destroy the mover's own threat just above it.
TColumnSet AvoidFillingUnderOwnThreat(const TChoicePosition& p, TColumnSet columns);

// Keeps the columns whose cell three rows above the current top is a threat of the mover.
TColumnSet PreferThreatTwoAbove(const TChoicePosition& p, TColumnSet columns);

// Keeps the columns after which the fewest opponent replies leave the mover evaluated at -0.75
// or worse (only the replies that block the mover's immediate win when there is one).
TColumnSet FewestStrongReplies(const TChoicePosition& p, TColumnSet columns);

// Keeps the columns after which the mover has the most winning answers over all replies, as the
// reply tables without search know them.
TColumnSet MostWinningFollowUps(const TChoicePosition& p, TColumnSet columns);

// Keeps the columns whose reply-table record leaves the opponent the most losing columns, then
// the fewest winning ones.
TColumnSet PickByReplyTable(TColumnSet columns, const TColumnTable& table);

// Keeps the columns with the fewest (or most) work, compared by the cube root truncated to an
// integer, so that efforts of the same magnitude tie. Empty for the empty set.
enum class TEffortPick { kFewest, kMost };
TColumnSet PickByEffort(TColumnSet columns, const TColumnEfforts& efforts, TEffortPick pick);

// The cube root of an effort as the comparison of PickByEffort sees it.
uint64_t EffortMagnitude(uint64_t effort);

}  // namespace zentu
