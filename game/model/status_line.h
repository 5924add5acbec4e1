// The status line above the board, as text made from the game's state: a note while one is
// shown, else whose turn it is and with which colour (or how the game ended), the level against
// the computer, and the scores in short.
#pragma once

#include <string>

namespace tavik {

class Game;

// The first part: "Your move — you are yellow", "Red to move", "The computer is thinking…",
// "You win", "Yellow wins", "Draw", ...
std::string TurnText(const Game& game);

// The whole line; parts are joined with " · ".
std::string StatusLineText(const Game& game);

}  // namespace tavik
