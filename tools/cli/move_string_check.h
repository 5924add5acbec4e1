// Checks a move string before it goes to the engine, so that a malformed one gets a message that
// says what is wrong with it.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Empty when moves is a position to move in; otherwise why not.
std::string MoveStringProblem(std::string_view moves);

// True when every cell of the board of a valid move string is taken.
inline bool BoardIsFull(std::string_view moves) {
  return moves.size() == 42;
}

}  // namespace cli
