// Making the status line's text.
#include "model/status_line.h"

#include "model/game.h"
#include "model/outcome.h"

namespace tavik {
namespace {

constexpr const char* kSeparator = " · ";

const char* ColourName(int32_t player, bool capital) {
  if (player == 1) return capital ? "Yellow" : "yellow";
  return capital ? "Red" : "red";
}

}  // namespace

std::string TurnText(const Game& game) {
  const GameRecord& r = game.gameRecord;
  if (r.mode == Demo) return "Demonstration: press a key to play";
  Outcome outcome = GameOutcome(r);
  if (outcome != Outcome::Undecided) return OutcomeText(outcome);
  if (r.mode == TwoPlayers) {
    if (game.ComputerThinking()) return "The computer is thinking…";
    return std::string(ColourName(r.currentPlayer, true)) + " to move";
  }
  if (!game.PersonToMove()) return "The computer is thinking…";
  return std::string("Your move — you are ") + ColourName(r.currentPlayer, false);
}

std::string StatusLineText(const Game& game) {
  if (!game.Note().empty()) return game.Note();
  const GameRecord& r = game.gameRecord;
  std::string line = TurnText(game);
  if (r.mode == VersusComputer) {
    line += std::string(kSeparator) + LevelName(game.currentLevel) + kSeparator +
            VersusSummary(game.scores.AtLevel(game.currentLevel));
  } else if (r.mode == TwoPlayers) {
    line += kSeparator + TwoPlayerSummary(game.scores.twoPlayers);
  }
  return line;
}

}  // namespace tavik
