// A game under review: its moves, the move the board shows, and what the engine said of the
// position before every move (the value of each column, and the exact scores when the engine has
// them). From those it judges each move against perfect play (kept the value, a mistake that
// gave a win or a draw away, or an inaccuracy that kept a win but made it much slower) and words
// it for the summary line. Plain data: the analysis itself runs elsewhere and reports here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"

namespace tavik {

// The engine's values of a column, as Evaluate reports them: by colour, not by mover.
constexpr int32_t kValueUnknown = 0;
constexpr int32_t kValueFirstWins = 1;
constexpr int32_t kValueSecondWins = -2;
constexpr int32_t kValueDraw = -1;
constexpr int32_t kValueFull = 2;

// What the engine said of one position (the one before a move).
struct PositionValues {
  bool known = false;
  std::array<int32_t, kColumns> values{};  // by colour, as above
  bool scored = false;
  std::array<int32_t, kColumns> scores{};  // the mover's exact score of each column
  bool scoresGivenUp = false;              // the engine did not give them in time
};

enum class Verdict { Unknown, Fine, Inaccuracy, Mistake };

// The outcome for the mover: 1 win, 0 draw, -1 loss.
int32_t OutcomeOfScore(int32_t score);

// How many of their own discs from now (this move included) the winner needs when the mover at
// `ply` has the exact score `score` (> 0: the mover wins; < 0: the opponent wins); 0 for a draw.
int32_t DiscsToTheEnd(int32_t score, int32_t ply);

class GameReview {
 public:
  // Starts the review of `moves` (characters '1' to '7'), showing the position after all of them.
  // Characters outside 1..7 end the moves.
  void Start(std::string_view moves);
  void Clear();

  bool Active() const { return active_; }
  int32_t MoveCount() const { return static_cast<int32_t>(moves_.size()); }
  // The moves the board shows: 0 (the empty board) to MoveCount().
  int32_t Shown() const { return shown_; }
  // Shows the position after `moves` moves, clamped; false when nothing changed.
  bool Show(int32_t moves);
  bool Step(int32_t delta) { return Show(shown_ + delta); }
  // The move string of the first `moves` moves.
  std::string MovesUpTo(int32_t moves) const;
  const std::string& Moves() const { return moves_; }
  // The column (0..6) of move `index` (0-based).
  int32_t ColumnOf(int32_t index) const { return moves_[index] - '1'; }

  // --- the analysis ------------------------------------------------------------------------
  // The next position (number of moves before it) whose values are missing: the one before the
  // shown move first, then the most recent; none when every position is analysed.
  std::optional<int32_t> NextToAnalyse() const;
  // Once every position has its values: the next one whose exact scores are still wanted, in the
  // same order.
  std::optional<int32_t> NextToScore() const;
  void GiveUpScores(int32_t moves);
  // What the engine said of the position after `moves` moves. Refused (false) for a position
  // out of range or values that do not fit it.
  bool SetValues(int32_t moves, const std::array<int32_t, kColumns>& values);
  bool SetScores(int32_t moves, const std::array<int32_t, kColumns>& scores);
  int32_t AnalysedCount() const;
  const PositionValues& ValuesBefore(int32_t index) const { return positions_[index]; }

  // --- the judgement -----------------------------------------------------------------------
  Verdict VerdictOf(int32_t index) const;
  // The engine's value (by colour) of the position after move `index`; kValueUnknown until the
  // position before it is analysed.
  int32_t ValueAfter(int32_t index) const;
  // The columns (0..6) that kept the value of the position before move `index`.
  std::vector<int32_t> KeepingColumns(int32_t index) const;
  // Of those, the ones of the best exact score when the scores are known.
  std::vector<int32_t> FastestColumns(int32_t index) const;
  // One line about move `index`: "Yellow's 4th move (column 2) gave away the win — column 4
  // kept it", and so on.
  std::string Describe(int32_t index) const;
  // The line above the timeline: the shown move's description, or at the start how many
  // mistakes the game holds (so far, while the analysis runs).
  std::string Summary() const;
  int32_t MistakeCount() const;

 private:
  int32_t MoverOutcome(int32_t index, int32_t value) const;
  int32_t BestOutcome(int32_t index) const;
  int32_t BestScore(int32_t index) const;

  bool active_ = false;
  std::string moves_;
  int32_t shown_ = 0;
  std::vector<PositionValues> positions_;  // one per move: the position before it
};

}  // namespace tavik
