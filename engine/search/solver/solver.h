// A strong Connect 4 solver: negamax with alpha-beta over null windows, a large transposition
// table that also keeps each position's proving move, moves ordered by that move, the threats they
// create and a history of refutations, bounds from the lines still open to each side and from
// the second player's follow-up strategy, and early detection of immediate wins, forced blocks,
// moves that lose at once and moves that leave the opponent no defence.
//
// Scores are from the mover's point of view: positive when the mover wins, 22 minus the number of
// stones the winner has played when the game ends; 0 for a draw; negative when the mover loses,
// counted the same way for the opponent.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/search/solver/solver_board.h"
#include "engine/search/solver/solver_table.h"

namespace solver {

// Score when the mover wins with the next stone.
constexpr int WinNowScore(int moves) {
  return (kCells + 1 - moves) / 2;
}
// Score when the opponent wins with the stone after the mover's next one.
constexpr int LoseNextScore(int moves) {
  return -(kCells - moves) / 2;
}
constexpr int Sign(int score) {
  return (score > 0) - (score < 0);
}

// The preferred order of columns when the ordering scores tie: centre first.
constexpr int kCentreOrder[kWidth] = {3, 2, 4, 1, 5, 0, 6};

constexpr int kNoBound = 100;

// A position's value, the move that keeps it, and what the search proved about every move.
struct RootResult {
  int value;   // -1 loss, 0 draw, 1 win for the mover
  int score;   // the exact score when `exact`
  bool exact;  // true for a draw, an immediate win, and a loss when the latest loss was asked for
  int column;  // 0-based; the first value-keeping column in the solver's move order
  // Bounds of the mover's score after each column (0-based), ±kNoBound where nothing is known.
  ScoreBounds afterMove[kWidth];
};

// Thrown out of a search whose abort flag was set; what the table holds stays proven.
class Aborted : public std::runtime_error {
 public:
  Aborted() : std::runtime_error("solver aborted") {}
};

class Solver {
 public:
  // Solvers on several threads may share one table.
  explicit Solver(TranspositionTable& table) : table_(table) {}

  // The exact score; `known` (bounds already proven, e.g. from the win/draw/loss value) narrows
  // the probes.
  int Score(const Board& board, ScoreBounds known = {-kNoBound, kNoBound});
  // The exact score where `known.lower` is likely to be it (a bound that is often reached, such
  // as a parent's score): one probe settles that case, else the search goes on as Score's.
  int ScoreFromLikelyLower(const Board& board, ScoreBounds known);
  // One null-window probe: a result at most `bound` is an upper bound of the score, above it a
  // lower bound.
  int Probe(const Board& board, int bound);
  // -1, 0 or 1: who wins, without the distance.
  int Value(const Board& board);
  // The value and the first column in move order that keeps it. A win keeps any winning move; a
  // draw any drawing move; when every move loses, `latestLoss` finds the exact score and the
  // first move that loses that late, else any move is returned (the first in order).
  RootResult BestMove(const Board& board, bool latestLoss);

  // Tells the table a proven fact (score bounds) so that later searches reuse it.
  void Remember(const Board& board, int lower, int upper);

  // Columns (0-based) in the order the search tries them: the non-losing moves first, sorted by
  // the threats they create, then the moves that lose at once.
  int OrderedColumns(const Board& board, int columns[kWidth]) const;

  uint64_t Nodes() const { return nodes_; }

  // While the flag is set, searches end soon (every 1024 nodes at most) by throwing Aborted.
  void SetAbortFlag(const std::atomic<bool>* flag) { abort_ = flag; }

 private:
  int Negamax(const Board& board, int alpha, int beta);
  int ScoreAfterMove(const Board& board, int column, int alpha, int beta);

  TranspositionTable& table_;
  uint64_t nodes_ = 0;
  const std::atomic<bool>* abort_ = nullptr;
  // Per side to move (by parity) and cell: how much refuting with a stone there has paid.
  int history_[2][64] = {};
};

}  // namespace solver
