// Checks the game's record against the referee: the move string, the board, the heights and
// the end of the game must be what replaying the move string on the referee's board gives.
#pragma once

#include <string>

namespace reliability {

// Empty when the record is consistent; otherwise what is wrong with it.
std::string RecordProblem();

}  // namespace reliability
