// A position as two boards, the column heights and the move count: building it from a move
// string, playing stones and testing for a line of four.
#pragma once

#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

void ClearPosition(uint64_t& first, uint64_t& second, THeights& heights);

// Clears the position, then builds the position of a move string ("1" to "7" per move, first
// move first); when accepted, the move count is the string's length. Refuses (false) a null
// string, any other character, a seventh stone in a column, and a string after any of whose moves
// a player has four in a row; a refused string leaves a partial position that means nothing.
bool ParseMoveString(const char* text, uint64_t& first, uint64_t& second, THeights& heights);

// Sets the cell (column, height of column) in board and returns its mask; the height already
// counts the new stone.
uint64_t DropStone(uint64_t& board, const THeights& heights, int32_t column);

// Puts the stone of move moveIndex (0-based: even for the first player) into column, whose height
// the caller has already raised.
void PlayMove(uint64_t& first, uint64_t& second, const THeights& heights, int32_t moveIndex,
              int32_t column);

bool HasFour(uint64_t board);

// Heights read from the union of both boards: the row below each column's lowest empty cell.
THeights HeightsOfBoards(uint64_t both);

int32_t StoneCount(const THeights& heights);

}  // namespace zentu
