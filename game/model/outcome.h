// How a finished game ended, in the words the person reads: against the computer from the
// person's side, between two people by colour.
#pragma once

#include <cstdint>

namespace tavik {

struct GameRecord;

enum class Outcome : uint8_t { Undecided, PersonWon, PersonLost, Draw, YellowWon, RedWon };

// Undecided while the game runs. Against the computer the four is the person's when a person's disc
// completed it; between two people and in the demonstration the colour of the last disc wins.
Outcome GameOutcome(const GameRecord& record);

// "You win", "You lose", "Draw", "Yellow wins", "Red wins"; empty for Undecided.
const char* OutcomeText(Outcome outcome);

}  // namespace tavik
