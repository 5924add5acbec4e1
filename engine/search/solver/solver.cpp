// The negamax search and the root procedures built on it.
#include "engine/search/solver/solver.h"

#include <algorithm>
#include <bit>

namespace solver {
namespace {

// Up to seven moves sorted by descending score; equal scores keep their insertion order, so
// inserting in centre order breaks ties towards the centre.
class MoveList {
 public:
  void Add(uint64_t cell, int column, int score) {
    int i = size_++;
    for (; i > 0 && scores_[i - 1] < score; --i) {
      cells_[i] = cells_[i - 1];
      columns_[i] = columns_[i - 1];
      scores_[i] = scores_[i - 1];
    }
    cells_[i] = cell;
    columns_[i] = column;
    scores_[i] = score;
  }
  int Size() const { return size_; }
  uint64_t Cell(int i) const { return cells_[i]; }
  int Column(int i) const { return columns_[i]; }

 private:
  uint64_t cells_[kWidth];
  int columns_[kWidth];
  int scores_[kWidth];
  int size_ = 0;
};

MoveList OrderMoves(const Board& board, uint64_t cells) {
  MoveList moves;
  for (int column : kCentreOrder) {
    if (const uint64_t cell = cells & ColumnMask(column)) {
      moves.Add(cell, column, board.ThreatsAfter(cell));
    }
  }
  return moves;
}

int Log2(uint64_t n) {
  return 63 - std::countl_zero(n | 1);
}

}  // namespace

// Requires that the mover cannot win at once; returns a value clamped to [alpha, beta].
int Solver::Negamax(const Board& board, int alpha, int beta) {
  if ((++nodes_ & 1023) == 0 && abort_ != nullptr && abort_->load(std::memory_order_relaxed)) {
    throw Aborted();
  }
  const uint64_t candidates = board.NonLosingCells();
  const int moves = board.Moves();
  if (candidates == 0) return LoseNextScore(moves);
  // With two stones left neither side can win any more: the mover cannot win now, and the
  // candidates leave the opponent no winning last stone.
  if (moves >= kCells - 2) return 0;

  // The opponent cannot win with its next stone, and the mover not with this one.
  const int minimum = -(kCells - 2 - moves) / 2;
  const int maximum = (kCells - 1 - moves) / 2;
  if (alpha < minimum) {
    alpha = minimum;
    if (alpha >= beta) return alpha;
  }
  if (beta > maximum) {
    beta = maximum;
    if (alpha >= beta) return beta;
  }

  const uint64_t key = board.SymmetricKey();
  const ScoreBounds known = table_.Probe(key, minimum, maximum);
  if (known.lower > alpha) {
    alpha = known.lower;
    if (alpha >= beta) return alpha;
  }
  if (known.upper < beta) {
    beta = known.upper;
    if (alpha >= beta) return beta;
  }

  const uint64_t nodesBefore = nodes_;
  const int alphaBefore = alpha;
  const MoveList ordered = OrderMoves(board, candidates);
  // Enhanced transposition cutoff: a move whose position the table already knows to be bad
  // enough for the opponent proves the cutoff without searching anything.
  for (int i = 0; i < ordered.Size(); ++i) {
    Board next = board;
    next.PlayCell(ordered.Cell(i));
    if (-table_.Probe(next.SymmetricKey(), -kNoBound, kNoBound).upper >= beta) {
      table_.Store(key, beta, maximum, 0);
      return beta;
    }
  }
  for (int i = 0; i < ordered.Size(); ++i) {
    Board next = board;
    next.PlayCell(ordered.Cell(i));
    const int score = -Negamax(next, -beta, -alpha);
    if (score >= beta) {
      table_.Store(key, score, maximum, Log2(nodes_ - nodesBefore));
      return score;
    }
    if (score > alpha) alpha = score;
  }
  const int lower = alpha > alphaBefore ? alpha : minimum;
  table_.Store(key, lower, alpha, Log2(nodes_ - nodesBefore));
  return alpha;
}

// The mover's score after playing `column`, clamped to [alpha, beta].
int Solver::ScoreAfterMove(const Board& board, int column, int alpha, int beta) {
  if (board.IsWinningColumn(column)) return WinNowScore(board.Moves());
  Board next = board;
  next.Play(column);
  if (next.CanWinNow()) return -WinNowScore(next.Moves());
  return -Negamax(next, -beta, -alpha);
}

int Solver::Score(const Board& board) {
  if (board.CanWinNow()) return WinNowScore(board.Moves());
  int low = LoseNextScore(board.Moves());
  int high = (kCells - 1 - board.Moves()) / 2;
  // Null-window probes, bisecting the score range but trying small magnitudes first: they are
  // the cheapest to decide and draws are common.
  while (low < high) {
    int probe = low + (high - low) / 2;
    if (probe <= 0 && low / 2 < probe) {
      probe = low / 2;
    } else if (probe >= 0 && high / 2 > probe) {
      probe = high / 2;
    }
    const int score = Negamax(board, probe, probe + 1);
    if (score <= probe) {
      high = score;
    } else {
      low = score;
    }
  }
  return low;
}

int Solver::Value(const Board& board) {
  if (board.CanWinNow()) return 1;
  if (Negamax(board, 0, 1) > 0) return 1;
  return Negamax(board, -1, 0) < 0 ? -1 : 0;
}

int Solver::OrderedColumns(const Board& board, int columns[kWidth]) const {
  const uint64_t nonLosing = board.NonLosingCells();
  const MoveList ordered = OrderMoves(board, nonLosing);
  int count = 0;
  for (int i = 0; i < ordered.Size(); ++i) columns[count++] = ordered.Column(i);
  for (int column : kCentreOrder) {
    if (board.CanPlay(column) && !(nonLosing & ColumnMask(column))) columns[count++] = column;
  }
  return count;
}

RootResult Solver::BestMove(const Board& board, bool latestLoss) {
  RootResult result{0, 0, false, -1, {}};
  for (ScoreBounds& bounds : result.afterMove) bounds = {-kNoBound, kNoBound};
  // Searches the move with a window and keeps what the answer proves.
  const auto search = [&](int column, int alpha, int beta) {
    const int score = ScoreAfterMove(board, column, alpha, beta);
    ScoreBounds& bounds = result.afterMove[column];
    if (score > alpha) bounds.lower = std::max(bounds.lower, score);
    if (score < beta) bounds.upper = std::min(bounds.upper, score);
    return score;
  };

  for (int column : kCentreOrder) {
    if (board.CanPlay(column) && board.IsWinningColumn(column)) {
      const int score = WinNowScore(board.Moves());
      result.afterMove[column] = {score, score};
      result.value = 1;
      result.score = score;
      result.exact = true;
      result.column = column;
      return result;
    }
  }
  int columns[kWidth];
  const int count = OrderedColumns(board, columns);
  if (count == 0) {  // full board
    result.exact = true;
    return result;
  }

  // Win/draw/loss root search in move order: the first move that reaches the best value is the
  // answer, whatever the table holds, so the answer depends on the position alone.
  int alpha = -1;
  for (int i = 0; i < count; ++i) {
    const int score = search(columns[i], alpha, 1);
    if (score >= 1) {
      result.value = 1;
      result.column = columns[i];
      return result;
    }
    if (score > alpha) {
      alpha = score;
      result.column = columns[i];
    }
  }
  if (alpha == 0) {
    result.value = 0;
    result.exact = true;
    return result;
  }
  result.value = -1;
  result.column = columns[0];
  if (!latestLoss) return result;

  result.score = Score(board);
  result.exact = true;
  for (int i = 0; i < count; ++i) {
    if (search(columns[i], result.score - 1, result.score) >= result.score) {
      result.afterMove[columns[i]].upper = result.score;  // no move does better than the best
      result.column = columns[i];
      break;
    }
  }
  return result;
}

void Solver::Remember(const Board& board, int lower, int upper) {
  table_.Store(board.SymmetricKey(), lower, upper, 255);
}

}  // namespace solver
