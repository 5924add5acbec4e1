// The review's moves, the shown position, the values that arrive, and the words for each move.
#include "model/game_review.h"

#include <algorithm>

namespace tavik {
namespace {

// A kept win whose exact score dropped by this much or more is an inaccuracy: the win comes at
// least two of the mover's discs later. One disc is within what a person would call the same.
constexpr int32_t kInaccuracyDrop = 2;

// The teens 11 to 13 keep "th" whatever their last digit, so 11 gives "11th" while 21 gives
// "21st".
std::string Ordinal(int32_t n) {
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

const char* ColourName(int32_t index) {
  return index % 2 == 0 ? "Yellow" : "Red";
}

// "column 4", "columns 3 and 4", "columns 1, 3 and 4".
std::string ColumnList(const std::vector<int32_t>& columns) {
  std::string text = columns.size() == 1 ? "column " : "columns ";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += i + 1 == columns.size() ? " and " : ", ";
    text += std::to_string(columns[i] + 1);
  }
  return text;
}

// kValueUnknown does not fit, so an answer that leaves a column undecided is refused as a whole by
// SetValues.
bool ValueFits(int32_t value) {
  return value == kValueFirstWins || value == kValueSecondWins || value == kValueDraw ||
         value == kValueFull;
}

}  // namespace

int32_t OutcomeOfScore(int32_t score) {
  return score > 0 ? 1 : (score < 0 ? -1 : 0);
}

// A score is 22 less the number of the winner's disc that ends the game, so taking off the discs
// the winner has already placed leaves those still to come. At ply 6 the mover has placed 3, so
// score 18 gives 22 - 18 - 3 = 1: this very move wins. For a loss the opponent's discs count, (ply
// + 1) / 2 of them: at ply 7 with score -2 that is 22 - 2 - 4 = 16.
int32_t DiscsToTheEnd(int32_t score, int32_t ply) {
  if (score > 0) return 22 - score - ply / 2;
  if (score < 0) return 22 + score - (ply + 1) / 2;
  return 0;
}

void GameReview::Start(std::string_view moves) {
  moves_.clear();
  for (char c : moves) {
    if (!IsMoveCharacter(c) || moves_.size() == static_cast<size_t>(kMaxMoves)) break;
    moves_ += c;
  }
  // One entry per move, so the final position has none: the index MoveCount() is valid for shown_
  // but not for positions_.
  positions_.assign(moves_.size(), PositionValues{});
  shown_ = MoveCount();
  active_ = true;
}

void GameReview::Clear() {
  *this = GameReview{};
}

bool GameReview::Show(int32_t moves) {
  // Clamping comes before the comparison, so a step past either end counts as no change and
  // returns false.
  moves = std::clamp(moves, 0, MoveCount());
  if (moves == shown_) return false;
  shown_ = moves;
  return true;
}

std::string GameReview::MovesUpTo(int32_t moves) const {
  return moves_.substr(0, static_cast<size_t>(std::clamp(moves, 0, MoveCount())));
}

std::optional<int32_t> GameReview::NextToAnalyse() const {
  // The shown move is judged from the position before it, hence shown_ - 1; at the empty board
  // there is no such move and the search starts from the end.
  if (shown_ > 0 && !positions_[shown_ - 1].known) return shown_ - 1;
  for (int32_t i = MoveCount() - 1; i >= 0; --i) {
    if (!positions_[i].known) return i;
  }
  return std::nullopt;
}

std::optional<int32_t> GameReview::NextToScore() const {
  auto wanted = [&](int32_t i) {
    // A position given up on is passed over here; otherwise it would be asked for again without
    // end.
    return positions_[i].known && !positions_[i].scored && !positions_[i].scoresGivenUp;
  };
  if (NextToAnalyse()) return std::nullopt;
  if (shown_ > 0 && wanted(shown_ - 1)) return shown_ - 1;
  for (int32_t i = MoveCount() - 1; i >= 0; --i) {
    if (wanted(i)) return i;
  }
  return std::nullopt;
}

void GameReview::GiveUpScores(int32_t moves) {
  if (moves >= 0 && moves < MoveCount()) positions_[moves].scoresGivenUp = true;
}

bool GameReview::SetValues(int32_t moves, const std::array<int32_t, kColumns>& values) {
  if (moves < 0 || moves >= MoveCount()) return false;
  // All columns are checked before anything is stored, so a refused answer leaves the position as
  // it was.
  for (int32_t v : values) {
    if (!ValueFits(v)) return false;
  }
  // The move that was played must have been playable.
  if (values[ColumnOf(moves)] == kValueFull) return false;
  positions_[moves].values = values;
  positions_[moves].known = true;
  return true;
}

bool GameReview::SetScores(int32_t moves, const std::array<int32_t, kColumns>& scores) {
  if (moves < 0 || moves >= MoveCount()) return false;
  PositionValues& position = positions_[moves];
  // Exact scores come with their signs; without the values they give the values too.
  std::array<int32_t, kColumns> values{};
  // A score counts for the side to move and a value for a colour, so each score is translated
  // before the two are compared. Anything beyond plus or minus kCells marks a full column.
  for (int c = 0; c < kColumns; ++c) {
    int32_t score = scores[c];
    if (score > kCells || score < -kCells) {
      values[c] = kValueFull;
    } else if (score == 0) {
      values[c] = kValueDraw;
    } else {
      // Even positions have the first player to move. With 3 moves played the second player moves,
      // so score 5 gives true == false, and the value is kValueSecondWins.
      bool firstWins = (score > 0) == (moves % 2 == 0);
      values[c] = firstWins ? kValueFirstWins : kValueSecondWins;
    }
    // One contradicting column refuses the whole answer, and nothing has been stored yet. This
    // keeps scores and values in agreement, which FastestColumns relies on.
    if (position.known && position.values[c] != values[c]) return false;
  }
  if (!position.known && !SetValues(moves, values)) return false;
  position.scores = scores;
  position.scored = true;
  return true;
}

int32_t GameReview::AnalysedCount() const {
  return static_cast<int32_t>(
      std::count_if(positions_.begin(), positions_.end(), [](auto& p) { return p.known; }));
}

// Callers must leave out kValueFull, which would be taken here for a win of the second player. The
// played column is no such case, as SetValues refuses values that call it full.
int32_t GameReview::MoverOutcome(int32_t index, int32_t value) const {
  if (value == kValueDraw) return 0;
  bool firstWins = value == kValueFirstWins;
  return firstWins == (index % 2 == 0) ? 1 : -1;
}

// Meaningful once the position is scored; before that the scores are all zero. Full columns are
// skipped because their scores lie outside the real range.
int32_t GameReview::BestScore(int32_t index) const {
  const PositionValues& position = positions_[index];
  int32_t best = -kCells;
  for (int c = 0; c < kColumns; ++c) {
    if (position.values[c] != kValueFull) best = std::max(best, position.scores[c]);
  }
  return best;
}

// Starts at a loss, so a position where every open column loses yields -1.
int32_t GameReview::BestOutcome(int32_t index) const {
  int32_t best = -1;
  for (int32_t v : positions_[index].values) {
    if (v != kValueFull) best = std::max(best, MoverOutcome(index, v));
  }
  return best;
}

Verdict GameReview::VerdictOf(int32_t index) const {
  if (index < 0 || index >= MoveCount() || !positions_[index].known) return Verdict::Unknown;
  const PositionValues& before = positions_[index];
  int32_t column = ColumnOf(index);
  // The move is compared with the best that was available, so in a lost position no move can be a
  // mistake.
  if (MoverOutcome(index, before.values[column]) < BestOutcome(index)) return Verdict::Mistake;
  // Speed is judged in won positions alone, and once scores are there, so a Fine verdict may still
  // turn into Inaccuracy. With a best score of 10, playing a column of score 8 is an inaccuracy
  // and one of score 9 is fine.
  if (before.scored && BestOutcome(index) == 1 &&
      BestScore(index) - before.scores[column] >= kInaccuracyDrop) {
    return Verdict::Inaccuracy;
  }
  return Verdict::Fine;
}

int32_t GameReview::ValueAfter(int32_t index) const {
  if (index < 0 || index >= MoveCount() || !positions_[index].known) return kValueUnknown;
  return positions_[index].values[ColumnOf(index)];
}

std::vector<int32_t> GameReview::KeepingColumns(int32_t index) const {
  std::vector<int32_t> columns;
  if (index < 0 || index >= MoveCount() || !positions_[index].known) return columns;
  const PositionValues& before = positions_[index];
  // Some open column always reaches this best outcome, so the list is not empty for an analysed
  // position. In a lost one it holds every open column.
  int32_t best = BestOutcome(index);
  for (int c = 0; c < kColumns; ++c) {
    if (before.values[c] != kValueFull && MoverOutcome(index, before.values[c]) == best) {
      columns.push_back(c);
    }
  }
  return columns;
}

std::vector<int32_t> GameReview::FastestColumns(int32_t index) const {
  std::vector<int32_t> columns = KeepingColumns(index);
  if (columns.empty() || !positions_[index].scored) return columns;
  const PositionValues& before = positions_[index];
  int32_t bestScore = BestScore(index);
  // The best score belongs to a column of the best outcome, so at least one column stays and
  // Describe may take front().
  std::erase_if(columns, [&](int32_t c) { return before.scores[c] != bestScore; });
  return columns;
}

std::string GameReview::Describe(int32_t index) const {
  if (index < 0 || index >= MoveCount()) return {};
  // Both colours share a move number: index 6 is Yellow's 4th move and index 7 is Red's 4th.
  std::string move = std::string(ColourName(index)) + "'s " + Ordinal(index / 2 + 1) +
                     " move (column " + std::to_string(ColumnOf(index) + 1) + ")";
  const PositionValues& before = positions_[index];
  switch (VerdictOf(index)) {
    case Verdict::Unknown:
      return move + ": analysing…";
    case Verdict::Mistake: {
      int32_t best = BestOutcome(index);
      int32_t played = MoverOutcome(index, before.values[ColumnOf(index)]);
      // In a mistake the played outcome is below the best one, so a best of 0 means a draw became
      // a loss, and otherwise a win became a loss or a draw.
      const char* what = best == 0      ? "gave away the draw"
                         : played == -1 ? "turned the win into a loss"
                                        : "gave away the win";
      return move + " " + what + " — " + ColumnList(KeepingColumns(index)) + " kept it";
    }
    case Verdict::Inaccuracy: {
      std::vector<int32_t> fastest = FastestColumns(index);
      // This verdict requires scores, so both counts can be worked out here without a further
      // check.
      int32_t slow = DiscsToTheEnd(before.scores[ColumnOf(index)], index);
      int32_t fast = DiscsToTheEnd(before.scores[fastest.front()], index);
      return move + " kept the win, but in " + std::to_string(slow) + " instead of in " +
             std::to_string(fast) + " — " + ColumnList(fastest) +
             (fastest.size() == 1 ? " won" : " win") + " sooner";
    }
    case Verdict::Fine:
      break;
  }
  int32_t outcome = BestOutcome(index);
  std::string soon;
  if (before.scored && outcome != 0) {
    // In a lost position this counts the opponent's discs, which is why the last sentence below
    // names the colour of index + 1.
    soon = std::to_string(DiscsToTheEnd(before.scores[ColumnOf(index)], index));
  }
  if (outcome == 1) return move + " kept the win" + (soon.empty() ? "" : " (in " + soon + ")");
  if (outcome == 0) return move + " kept the draw";
  return move + ": every move lost" +
         (soon.empty() ? "" : std::string(", ") + ColourName(index + 1) + " wins in " + soon);
}

int32_t GameReview::MistakeCount() const {
  int32_t count = 0;
  // Positions not yet analysed are Unknown and add nothing, so the count can grow while answers
  // arrive.
  for (int32_t i = 0; i < MoveCount(); ++i) count += VerdictOf(i) == Verdict::Mistake;
  return count;
}

std::string GameReview::Summary() const {
  if (shown_ > 0) return Describe(shown_ - 1);
  int32_t mistakes = MistakeCount();
  int32_t yellow = 0;
  // Yellow made the moves of even index; Red's mistakes are what remains of the total.
  for (int32_t i = 0; i < MoveCount(); i += 2) yellow += VerdictOf(i) == Verdict::Mistake;
  std::string text = "Review: ";
  if (MoveCount() == 0) return text + "no moves yet";
  if (mistakes == 0) {
    text += "no mistakes";
  } else {
    text += std::to_string(mistakes) + (mistakes == 1 ? " mistake" : " mistakes") + " (Yellow " +
            std::to_string(yellow) + ", Red " + std::to_string(mistakes - yellow) + ")";
  }
  if (AnalysedCount() < MoveCount()) text += " so far, analysing…";
  return text;
}

}  // namespace tavik
