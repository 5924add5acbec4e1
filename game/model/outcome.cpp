// Outcomes of finished games.
#include "model/outcome.h"

#include "model/game_record.h"

namespace tavik {

Outcome GameOutcome(const GameRecord& r) {
  if (!r.gameOver) return Outcome::Undecided;
  // A game that is over without a four can only be a draw, so the lines below deal with wins
  // alone.
  if (!r.won) return Outcome::Draw;
  if (r.mode == VersusComputer) return r.humanWon ? Outcome::PersonWon : Outcome::PersonLost;
  // The winner placed the last disc, and Yellow places the odd ones: 7 moves mean Yellow won, 8
  // mean Red.
  return r.moveCount % 2 == 1 ? Outcome::YellowWon : Outcome::RedWon;
}

const char* OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::PersonWon:
      return "You win";
    case Outcome::PersonLost:
      return "You lose";
    case Outcome::Draw:
      return "Draw";
    case Outcome::YellowWon:
      return "Yellow wins";
    case Outcome::RedWon:
      return "Red wins";
    default:
      return "";
  }
}

}  // namespace tavik
