// Mirror images and the opening-book key of a position.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

// Left-right reflection: column c goes to column 8 - c in every row.
uint64_t MirrorBoard(uint64_t board);

// For each column (index column - 1) the highest row holding a stone of this board, 0 for none.
std::array<int32_t, kColumnCount> TopStoneRows(uint64_t board);

// board, with bits 42 and up holding for every column (column 1 highest, two bits each) how many
// stones of other lie above board's highest stone there. Called with (first, second).
uint64_t BookKey(uint64_t board, uint64_t other);

}  // namespace zentu
