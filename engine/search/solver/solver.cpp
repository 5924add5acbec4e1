// The negamax search and the root procedures built on it.
#include "engine/search/solver/solver.h"

#include <algorithm>
#include <bit>

namespace solver {
namespace {
// Positions with at most this many empty cells are neither looked up in the table nor stored:
// their subtrees are cheaper to search again than a table probe, which nearly always misses the
// cache (the threshold is measured on opening-like positions).
constexpr int kMostEmptyUncached = 11;

// The mirror image of one cell of the given column.
constexpr uint64_t MirrorCell(uint64_t cell, int column) {
  const int shift = (kWidth - 1 - 2 * column) * (kHeight + 1);
  return shift >= 0 ? cell << shift : cell >> -shift;
}

// The symmetric keys of the positions after each of the cells, by column. The key of a position
// after a stone is the opponent's key of this one plus that stone, within the stone's column.
void ChildKeys(const Board& board, uint64_t cells, uint64_t keys[kWidth]) {
  const uint64_t base = (board.Mover() ^ board.Occupied()) + board.Occupied();
  const uint64_t mirroredBase = MirrorColumns(base);
  for (; cells != 0; cells &= cells - 1) {
    const uint64_t cell = cells & -cells;
    const int column = std::countr_zero(cell) / (kHeight + 1);
    keys[column] = std::min(base + cell, mirroredBase + MirrorCell(cell, column));
  }
}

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

// The table holds the moves of a position under its symmetric key: mirrored when that key is
// the mirror image's.
int StoredMove(const Board& board, int column) {
  return board.SymmetricKey() == board.Key() ? column : kWidth - 1 - column;
}

// The history bits of a move's ordering score, below its count of winning cells.
constexpr int kHistoryBits = 20;

// Credits a refuting stone, more for refutations far from the end of the game. The count
// saturates: later refutations then no longer tell cells apart.
void Reward(int* history, uint64_t cell, int moves) {
  int& count = history[std::countr_zero(cell)];
  count = std::min(count + kCells - moves, (1 << (kHistoryBits - 1)) - 1);
}

int Log2(uint64_t n) {
  return 63 - std::countl_zero(n | 1);
}

// Bounds on the mover's score that follow from the lines of four still open to each side.
// Besides a side that cannot complete any line at all, this uses the follow-up strategy of the
// second player: when every column has an even number of empty cells and the first player is to
// move, the second player can answer every stone with one on top of it in the same column and so
// gets every empty cell of rows 2, 4 and 6, the first player every one of rows 1, 3 and 5.
ScoreBounds StaticBounds(const Board& board, int minimum, int maximum) {
  const uint64_t occupied = board.Occupied();
  const uint64_t mover = board.Mover();
  const uint64_t opponent = mover ^ occupied;
  const uint64_t empty = kBoardMask ^ occupied;
  ScoreBounds bounds{minimum, maximum};
  if (!HasFourInRow(mover | empty)) bounds.upper = 0;
  if (!HasFourInRow(opponent | empty)) bounds.lower = 0;
  // The playable cells of columns with an odd number of stones.
  const uint64_t oddColumns = board.PlayableCells() & kEvenRows;
  if (oddColumns == 0) {
    // The first player to move and the opponent can follow up: the mover wins nothing outside
    // rows 1, 3 and 5, and loses if the opponent completes a line in rows 2, 4 and 6.
    if (bounds.upper >= 0 && !HasFourInRow(mover | (empty & kOddRows))) {
      bounds.upper = HasFourInRow(opponent | (empty & kEvenRows)) ? -1 : 0;
    }
  } else if ((oddColumns & (oddColumns - 1)) == 0) {
    // The second player to move with one odd column: a stone there and the mover follows up.
    if (bounds.lower <= 0 && !HasFourInRow(opponent | (empty & kOddRows))) {
      bounds.lower = HasFourInRow(mover | (empty & kEvenRows)) ? 1 : 0;
    }
    // Or the opponent follows up, in that column too, and so gets its rows 3 and 5: an
    // opponent's winning cell there wins unless the mover completes a line first with the rest
    // of rows 1, 3 and 5 and the cells of rows 2 and 4 below that cell.
    const uint64_t column = ColumnMask(std::countr_zero(oddColumns) / (kHeight + 1));
    const uint64_t oddThreats = WinningCells(opponent, occupied) & column & kOddRows;
    if (oddThreats != 0 && bounds.upper >= 0 && minimum < 0) {
      const uint64_t below = ((oddThreats & -oddThreats) - 1) & column & kEvenRows;
      if (!HasFourInRow(mover | (empty & kOddRows & ~column) | (empty & below))) {
        bounds.upper = -1;
      }
    }
  }
  return bounds;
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

  const int empty = kCells - moves;
  const bool useTable = empty > kMostEmptyUncached;
  const bool childrenUseTable = empty - 1 > kMostEmptyUncached;

  // The table buckets of the children: nearly every one misses the cache, so they are requested
  // now and arrive while the bounds and the move order are worked out.
  uint64_t childKeys[kWidth];
  if (childrenUseTable) {
    ChildKeys(board, candidates, childKeys);
    for (uint64_t cells = candidates; cells != 0; cells &= cells - 1) {
      table_.Prefetch(childKeys[std::countr_zero(cells) / (kHeight + 1)]);
    }
  }

  // The opponent cannot win with its next stone, and the mover not with this one.
  const int minimum = -(kCells - 2 - moves) / 2;
  const int maximum = (kCells - 1 - moves) / 2;
  const ScoreBounds proven = StaticBounds(board, minimum, maximum);
  if (alpha < proven.lower) {
    alpha = proven.lower;
    if (alpha >= beta) return alpha;
  }
  if (beta > proven.upper) {
    beta = proven.upper;
    if (alpha >= beta) return beta;
  }

  const uint64_t key = board.SymmetricKey();
  const TableEntry known =
      useTable ? table_.ProbeEntry(key, minimum, maximum) : TableEntry{{minimum, maximum}, -1};
  if (known.bounds.lower > alpha) {
    alpha = known.bounds.lower;
    if (alpha >= beta) return alpha;
  }
  if (known.bounds.upper < beta) {
    beta = known.bounds.upper;
    if (alpha >= beta) return beta;
  }
  int tableMove = known.move;
  if (tableMove >= 0 && key != board.Key()) tableMove = kWidth - 1 - tableMove;

  // Moves in order: the one that last proved this position's bounds, then by the winning cells
  // they leave the mover, then by how often they refuted elsewhere (history). A move after which
  // the opponent has no reply that stops a win wins at once, with the highest score possible.
  int* const history = history_[moves & 1];
  MoveList ordered;
  for (int column : kCentreOrder) {
    const uint64_t cell = candidates & ColumnMask(column);
    if (cell == 0) continue;
    const uint64_t occupiedAfter = board.Occupied() | cell;
    const uint64_t winning = WinningCells(board.Mover() | cell, occupiedAfter);
    const uint64_t playableAfter = (occupiedAfter + kBottomMask) & kBoardMask;
    const uint64_t forced = winning & playableAfter;
    const uint64_t replies = forced == 0 ? playableAfter : (forced & (forced - 1)) ? 0 : forced;
    if ((replies & ~(winning >> 1)) == 0) {
      Reward(history, cell, moves);
      if (useTable) table_.Store(key, maximum, maximum, 0, StoredMove(board, column));
      return beta;
    }
    const int score = column == tableMove
                          ? 1 << 30
                          : BitCount(winning) << kHistoryBits | history[std::countr_zero(cell)];
    ordered.Add(cell, column, score);
  }

  // Enhanced transposition cutoff: a move whose position the table already knows to be bad
  // enough for the opponent proves the cutoff without searching anything. These probes also
  // bring each child's own bucket into the cache before the child is searched.
  if (childrenUseTable) {
    for (int i = 0; i < ordered.Size(); ++i) {
      if (-table_.Probe(childKeys[ordered.Column(i)], -kNoBound, kNoBound).upper >= beta) {
        table_.Store(key, beta, maximum, 0);
        return beta;
      }
    }
  }

  const uint64_t nodesBefore = nodes_;
  const int alphaBefore = alpha;
  int best = -1;
  for (int i = 0; i < ordered.Size(); ++i) {
    Board next = board;
    next.PlayCell(ordered.Cell(i));
    const int score = -Negamax(next, -beta, -alpha);
    if (score >= beta) {
      Reward(history, ordered.Cell(i), moves);
      if (useTable) {
        table_.Store(key, score, maximum, Log2(nodes_ - nodesBefore),
                     StoredMove(board, ordered.Column(i)));
      }
      return score;
    }
    if (score > alpha) {
      alpha = score;
      best = ordered.Column(i);
    }
  }
  const int lower = alpha > alphaBefore ? alpha : minimum;
  if (useTable) {
    table_.Store(key, lower, alpha, Log2(nodes_ - nodesBefore),
                 best < 0 ? -1 : StoredMove(board, best));
  }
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

int Solver::Score(const Board& board, ScoreBounds known) {
  if (board.CanWinNow()) return WinNowScore(board.Moves());
  int low = std::max(LoseNextScore(board.Moves()), known.lower);
  int high = std::min((kCells - 1 - board.Moves()) / 2, known.upper);
  if (low >= 1) {
    // A known win: most wins come late (small scores), so step up from the smallest; a probe
    // that fails high may prove more than one step.
    for (int score; low < high && (score = Negamax(board, low, low + 1)) > low;) low = score;
    return low;
  }
  if (high <= -1) {
    // A known loss: most come late too, so step down from the latest.
    for (int score; low < high && (score = Negamax(board, high - 1, high)) < high;) high = score;
    return high;
  }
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

int Solver::ScoreFromLikelyLower(const Board& board, ScoreBounds known) {
  if (board.CanWinNow()) return WinNowScore(board.Moves());
  const int low = std::max(LoseNextScore(board.Moves()), known.lower);
  const int high = std::min((kCells - 1 - board.Moves()) / 2, known.upper);
  // Wins are stepped up from the lower bound already.
  if (low >= high || low >= 1) return Score(board, known);
  const int score = Probe(board, low);
  if (score <= low) return low;
  return Score(board, {score, known.upper});
}

int Solver::Probe(const Board& board, int bound) {
  if (board.CanWinNow()) return WinNowScore(board.Moves());
  return Negamax(board, bound, bound + 1);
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

  // The latest loss. Most lost positions lose near the end of the game, so null windows from the
  // latest loss possible downwards settle it in a few searches per move, cheaper than finding the
  // position's score first and then its move. Every move fell short of the threshold before, so
  // the first move in order that reaches a threshold is the answer, with that exact score.
  result.exact = true;
  for (int threshold = -1; threshold > -kCells; --threshold) {
    for (int i = 0; i < count; ++i) {
      if (result.afterMove[columns[i]].upper < threshold) continue;
      if (search(columns[i], threshold - 1, threshold) >= threshold) {
        result.afterMove[columns[i]].upper = threshold;
        result.score = threshold;
        result.column = columns[i];
        return result;
      }
    }
  }
  return result;
}

void Solver::Remember(const Board& board, int lower, int upper) {
  table_.Store(board.SymmetricKey(), lower, upper, 255);
}

}  // namespace solver
