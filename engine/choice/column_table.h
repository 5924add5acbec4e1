// The reply table: the classification of the positions one move ahead.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"
#include "engine/search/request_context.h"

namespace zentu {

// Record c describes the position after a stone in column c, from the point of view of the
// player then to move: its losing, winning, drawing and still open columns. A column that was not
// examined keeps four zero bytes.
struct TColumnRecord {
  TColumnSet lose = 0;
  TColumnSet win = 0;
  TColumnSet draw = 0;
  TColumnSet open = 0;
};
using TColumnTable = std::array<TColumnRecord, kColumnCount>;

// Fills the records of the columns of columns, each position classified once from cheap
// knowledge.
void BuildColumnTable(TColumnTable& table, uint64_t first, uint64_t second, TColumnSet columns);

// BuildColumnTable, then every position that is not fully classified searched at depth 1, 2, ...
// by the root classification, which reports through the request's callback.
void SearchColumnTable(const TRequestContext& context, TColumnTable& table, uint64_t first,
                       uint64_t second, TColumnSet columns);

// True when no record has an open column.
bool AllOpenEmpty(const TColumnTable& table);

}  // namespace zentu
