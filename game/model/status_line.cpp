// Making the status line's text.
#include "model/status_line.h"

#include <algorithm>

#include "model/game.h"
#include "model/game_review.h"
#include "model/outcome.h"

namespace tavik {
namespace {

// Joins the parts of the status line in a fixed order, each reading the game without changing it.
// A note replaces the whole line, and during review the turn text stands alone. Otherwise the turn
// text may be followed by the perfect-play verdict, the review key and the scores that belong to
// the mode.
constexpr const char* kSeparator = " · ";

const char* ColourName(int32_t player, bool capital) {
  if (player == 1) return capital ? "Yellow" : "yellow";
  return capital ? "Red" : "red";
}

// With values shown and the exact scores in: how the game ends with perfect play from here.
std::string PerfectPlayText(const Game& game) {
  const GameRecord& r = game.gameRecord;
  const WorkerShared& shared = *r.shared;
  if (!r.showHints.load() || !shared.scoresKnown.load() || r.gameOver || r.clearing) return {};
  // Stands for "no open column" until a score beats it; if it is still there after the loop, no
  // verdict is given.
  int32_t best = -kCells;
  for (int c = 0; c < kColumns; ++c) {
    // A full column cannot be played, so its score must not take part in the maximum.
    if (r.columnHeights[c] < static_cast<uint32_t>(kRows)) {
      best = std::max(best, shared.columnScores[c].load());
    }
  }
  if (best == -kCells) return {};
  if (best == 0) return "Draw with perfect play";
  int32_t ply = static_cast<int32_t>(r.moveCount);
  // Scores are the mover's, so the sign of the best one names the winner. With -4, 0 and 2 the
  // best is 2 and the mover wins; with only -5 and -3 it is -3 and the other colour wins.
  int32_t winner = best > 0 ? r.currentPlayer : static_cast<int32_t>(OtherColour(r.currentPlayer));
  return std::string(ColourName(winner, true)) + " wins in " +
         std::to_string(DiscsToTheEnd(best, ply)) + " with perfect play";
}

}  // namespace

std::string TurnText(const Game& game) {
  const GameRecord& r = game.gameRecord;
  if (game.InReview()) return "Review: Left and Right step through the moves, Esc returns";
  // Tested before the outcome, so a demonstration that has ended still shows this invitation and
  // not its result.
  if (r.mode == Demo) return "Demonstration: press a key to play";
  Outcome outcome = GameOutcome(r);
  if (outcome != Outcome::Undecided) return OutcomeText(outcome);
  if (r.mode == TwoPlayers) {
    // A running computer request takes precedence over the colour to move in this mode too.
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
  if (game.InReview()) return line;
  std::string perfect = PerfectPlayText(game);
  if (!perfect.empty()) line += kSeparator + perfect;
  // A game that has ended can be gone through at once.
  if (r.gameOver && r.mode != Demo) line += std::string(kSeparator) + "V: review";
  if (r.mode == VersusComputer) {
    line += std::string(kSeparator) + LevelName(game.currentLevel) + kSeparator +
            VersusSummary(game.scores.AtLevel(game.currentLevel));
  } else if (r.mode == TwoPlayers) {
    line += kSeparator + TwoPlayerSummary(game.scores.twoPlayers);
  }
  return line;
}

}  // namespace tavik
