// Walks the coverage ply by ply from the empty board: what each position needs, which of those
// needs the checkpoint already meets (giving records), and which are left as tasks.
#include "book_plan.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "book_position.h"
#include "engine/search/solver/solver.h"

namespace bookgen {
namespace {

using zentu::ColumnBit;
using zentu::HasColumn;
using zentu::TColumnSet;

struct Membership {
  bool lines[2] = {false, false};  // in the engine's lines when it plays first / second
  bool full = false;
};

zentu::TBookRecord Record(uint64_t key, TColumnSet answer, TColumnSet win, TColumnSet lose,
                          TColumnSet draw) {
  return {int64_t(key), {answer, win, lose, draw}};
}

// The solved facts plus what follows from them without a search: within the full width, a
// position's value from the values one ply deeper, and its answer when it does not lose.
class Knowledge {
 public:
  explicit Knowledge(const SolvedStore& store) : store_(store) {}

  const SolvedFact* Find(uint64_t key) const {
    const auto derived = derived_.find(key);
    return derived != derived_.end() ? &derived->second : store_.Find(key);
  }
  void Derive(uint64_t key, const SolvedFact& fact) { derived_[key] = fact; }

 private:
  const SolvedStore& store_;
  std::unordered_map<uint64_t, SolvedFact> derived_;
};

// The mover's winning, losing and drawing columns from the values of the positions after each
// move. Calls `missing` for every position whose value is not known and returns false then.
template <typename Missing>
bool ResultOf(const BookPosition& position, const Knowledge& store, TColumnSet& win,
              TColumnSet& lose, TColumnSet& draw, Missing missing) {
  win = lose = draw = 0;
  bool complete = true;
  const TColumnSet playable = position.Playable();
  for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
    if (!HasColumn(playable, column)) continue;
    if (position.WinsWith(column)) {
      win |= ColumnBit(column);
      continue;
    }
    const uint64_t child = position.After(column).Canonical().Key();
    const SolvedFact* fact = store.Find(child);
    if (fact == nullptr || !fact->HasValue()) {
      missing(child);
      complete = false;
    } else if (fact->value < 0) {
      win |= ColumnBit(column);
    } else if (fact->value == 0) {
      draw |= ColumnBit(column);
    } else {
      lose |= ColumnBit(column);
    }
  }
  return complete;
}

// The answer the solver's root search would give in a position that does not lose: the first
// value-keeping column in its move order (the mover's winning cells after the move, most first,
// centre first among equals), so that derived and solved answers follow one rule.
int32_t KeepingAnswer(const BookPosition& position, TColumnSet keeping) {
  const solver::Board board = position.ToSolverBoard();
  int32_t best = 0;
  int bestThreats = -1;
  for (int column : solver::kCentreOrder) {
    if (!HasColumn(keeping, column + 1)) continue;
    if (position.WinsWith(column + 1)) return column + 1;
    const int threats = board.ThreatsAfter(board.CellFor(column));
    if (threats > bestThreats) {
      best = column + 1;
      bestThreats = threats;
    }
  }
  return best;
}

// Every position of the full width, one ply at a time (canonical keys).
std::vector<std::vector<uint64_t>> FullWidth(const BookPosition& root, int32_t fullPly) {
  std::vector<std::vector<uint64_t>> levels;
  if (fullPly < root.ply) return levels;
  levels.push_back({root.Canonical().Key()});
  for (int32_t ply = root.ply; ply < fullPly; ++ply) {
    std::unordered_set<uint64_t> next;
    for (uint64_t key : levels.back()) {
      const BookPosition position = *PositionOfKey(key);
      const TColumnSet playable = position.Playable();
      for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
        if (HasColumn(playable, column) && !position.WinsWith(column)) {
          next.insert(position.After(column).Canonical().Key());
        }
      }
    }
    levels.emplace_back(next.begin(), next.end());
  }
  return levels;
}

// Bottom-up through the full width: a position whose every move leads to a known value gets its
// own value, and a position that does not lose gets its answer, without another search.
void DeriveFullWidth(const BookPosition& root, int32_t fullPly, Knowledge& knowledge) {
  const std::vector<std::vector<uint64_t>> levels = FullWidth(root, fullPly);
  for (size_t depth = levels.size(); depth-- > 0;) {
    for (uint64_t key : levels[depth]) {
      const SolvedFact* known = knowledge.Find(key);
      if (known != nullptr && known->HasValue() && (known->value < 0 || known->answer != 0)) {
        continue;
      }
      const BookPosition position = *PositionOfKey(key);
      TColumnSet win = 0, lose = 0, draw = 0;
      if (!ResultOf(position, knowledge, win, lose, draw, [](uint64_t) {})) continue;
      SolvedFact fact = known != nullptr ? *known : SolvedFact{};
      fact.value = int8_t(win != 0 ? 1 : draw != 0 ? 0 : -1);
      if (fact.value >= 0 && fact.answer == 0) {
        fact.answer = int8_t(KeepingAnswer(position, win != 0 ? win : draw));
      }
      knowledge.Derive(key, fact);
    }
  }
}

// The exact scores of every position from the root to `scorePly`: solved at that ply, and above it
// the best of the moves (an immediate win, else the negated score of the position after the
// move). Positions are visited depth first, so the layer's missing scores come out as tasks in an
// order in which neighbours share most of their search trees.
class ScoreWidth {
 public:
  ScoreWidth(const SolvedStore& store, int32_t scorePly) : store_(store), scorePly_(scorePly) {}

  // The score of a canonical position, or SolvedFact::kUnknownScore.
  int8_t Visit(const BookPosition& position) {
    const uint64_t key = position.Key();
    const auto [known, isNew] = scores_.try_emplace(key, SolvedFact::kUnknownScore);
    if (!isNew) return known->second;
    ++positions_[position.ply];
    const SolvedFact* fact = store_.Find(key);
    int8_t score = fact != nullptr && fact->HasScore() ? fact->score : SolvedFact::kUnknownScore;
    if (position.ply == scorePly_) {
      if (score == SolvedFact::kUnknownScore) {
        Task task{key, position.ply, false, true};
        if (fact != nullptr) task.knownValue = fact->value;
        taskIndex_.emplace(key, tasks_.size());
        tasks_.push_back(task);
      }
    } else {
      // Children first, also below a position whose score is known, so the layer is complete.
      bool complete = true;
      int best = -solver::kNoBound;
      const TColumnSet playable = position.Playable();
      for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
        if (!HasColumn(playable, column)) continue;
        if (position.WinsWith(column)) {
          best = std::max(best, solver::WinNowScore(position.ply));
          continue;
        }
        const BookPosition after = position.After(column).Canonical();
        const int8_t child = Visit(after);
        if (child == SolvedFact::kUnknownScore) {
          complete = false;
          if (score != SolvedFact::kUnknownScore) BoundFromParent(after.Key(), score);
        } else {
          best = std::max(best, -int(child));
        }
      }
      if (score == SolvedFact::kUnknownScore && complete) score = int8_t(best);
    }
    if (score != SolvedFact::kUnknownScore) {
      records_[position.ply].push_back(zentu::MakeScoreRecord(key, score));
    }
    scores_[key] = score;
    return score;
  }

  // A task of the layer reached from a position of known score: its score is at least the
  // parent's, negated (the parent could have played this stone, so it scores at least as well).
  void BoundFromParent(uint64_t childKey, int8_t parentScore) {
    const auto task = taskIndex_.find(childKey);
    if (task == taskIndex_.end()) return;
    int8_t& bound = tasks_[task->second].scoreAtLeast;
    const auto atLeast = int8_t(-parentScore);
    if (bound == SolvedFact::kUnknownScore || atLeast > bound) bound = atLeast;
  }

  ScorePlies TakeRecords() {
    for (auto& records : records_) std::sort(records.begin(), records.end());
    return std::move(records_);
  }
  const std::vector<Task>& Tasks() const { return tasks_; }
  int32_t Positions(int32_t ply) const { return positions_[ply]; }

 private:
  const SolvedStore& store_;
  const int32_t scorePly_;
  std::unordered_map<uint64_t, int8_t> scores_;
  ScorePlies records_;
  std::vector<Task> tasks_;
  std::unordered_map<uint64_t, size_t> taskIndex_;
  std::array<int32_t, zentu::kBookPlies> positions_{};
};

}  // namespace

std::string Coverage::Describe() const {
  std::string text = "--full " + std::to_string(fullPly) + " --lines " + std::to_string(linesPly) +
                     " --variety " + std::to_string(varietyPly);
  if (scorePly >= 0) text += " --scores " + std::to_string(scorePly);
  if (!rootMoves.empty()) text += " --root " + rootMoves;
  return text;
}

Plan MakePlan(const Coverage& coverage, const SolvedStore& store) {
  Plan plan;
  std::map<uint64_t, Task> tasks;
  const auto need = [&tasks](uint64_t key, int32_t ply, bool wantAnswer) {
    Task& task = tasks.try_emplace(key, Task{key, ply, false}).first->second;
    task.wantAnswer |= wantAnswer;
  };

  const std::optional<BookPosition> root = PositionOfMoves(coverage.rootMoves);
  if (!root) return plan;
  Knowledge knowledge(store);
  DeriveFullWidth(*root, coverage.fullPly, knowledge);
  // Within the full width values come bottom-up: only the layer below it is solved, and a
  // position there waits for it instead of being solved from the top.
  const auto derivable = [&coverage](int32_t ply) { return ply <= coverage.fullPly; };
  const int32_t lastPly = std::max(coverage.fullPly, coverage.linesPly);
  std::map<uint64_t, Membership> level;
  if (lastPly >= root->ply) {
    Membership& member = level[root->Canonical().Key()];
    member.lines[0] = member.lines[1] = coverage.linesPly >= root->ply;
    member.full = coverage.fullPly >= root->ply;
  }
  for (int32_t ply = root->ply; ply <= lastPly && ply < zentu::kBookPlies; ++ply) {
    std::map<uint64_t, Membership> next;
    for (const auto& [key, member] : level) {
      const BookPosition position = *PositionOfKey(key);
      ++plan.positionsPerPly[ply];
      const int mover = ply % 2;
      const bool engineTurn = member.lines[mover];
      const bool opponentTurn = member.lines[1 - mover];
      const bool wantAnswer = engineTurn || member.full;
      const bool variety = wantAnswer && ply % 2 == 0 && ply < coverage.varietyPly;

      TColumnSet win = 0, lose = 0, draw = 0;
      bool resultKnown = false;
      if (opponentTurn || member.full || variety) {
        resultKnown = ResultOf(position, knowledge, win, lose, draw, [&](uint64_t child) {
          if (!derivable(ply + 1)) need(child, ply + 1, false);
        });
        if (resultKnown) plan.books.result[ply].push_back(Record(key, 0, win, lose, draw));
      }

      TColumnSet followed = 0;
      if (wantAnswer) {
        const SolvedFact* fact = knowledge.Find(key);
        if (fact == nullptr || fact->answer == 0) {
          // A full-width position that does not lose gets its answer once its value is known;
          // a lost one needs the search for the latest loss.
          const bool valueKnown = fact != nullptr && fact->HasValue();
          if (!derivable(ply) || (valueKnown && fact->value < 0)) need(key, ply, true);
        } else {
          followed = ColumnBit(fact->answer);
          plan.books.move[ply].push_back(Record(key, followed, 0, 0, 0));
          const TColumnSet keeping = win != 0 ? win : draw;
          if (variety && resultKnown && (keeping & ~followed) != 0) {
            plan.books.evenMove[ply].push_back(Record(key, keeping & ~followed, 0, 0, 0));
            followed |= keeping;
          }
        }
      }

      const bool extendLines = ply + 1 <= coverage.linesPly && (engineTurn || opponentTurn);
      const bool extendFull = ply + 1 <= coverage.fullPly && member.full;
      if (!extendLines && !extendFull) continue;
      const TColumnSet playable = position.Playable();
      for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
        if (!HasColumn(playable, column) || position.WinsWith(column)) continue;
        const uint64_t child = position.After(column).Canonical().Key();
        if (extendLines && engineTurn && HasColumn(followed, column)) {
          next[child].lines[mover] = true;
        }
        if (extendLines && opponentTurn) next[child].lines[1 - mover] = true;
        if (extendFull) next[child].full = true;
      }
    }
    level = std::move(next);
  }

  std::vector<Task> scoreTasks;
  if (coverage.scorePly >= root->ply) {
    ScoreWidth width(store, coverage.scorePly);
    width.Visit(root->Canonical());
    plan.books.scores = width.TakeRecords();
    for (int32_t ply = root->ply; ply <= coverage.scorePly; ++ply) {
      plan.scorePositionsPerPly[ply] = width.Positions(ply);
    }
    for (Task task : width.Tasks()) {
      // A position the other books need solved gets its score from the same search.
      if (const auto other = tasks.find(task.key); other != tasks.end()) {
        task.wantAnswer = other->second.wantAnswer;
        tasks.erase(other);
      }
      scoreTasks.push_back(task);
    }
  }
  for (const auto& [key, task] : tasks) plan.tasks.push_back(task);
  plan.tasks.insert(plan.tasks.end(), scoreTasks.begin(), scoreTasks.end());
  std::stable_sort(plan.tasks.begin(), plan.tasks.end(),
                   [](const Task& a, const Task& b) { return a.ply < b.ply; });
  for (BookPlies* book : {&plan.books.result, &plan.books.move, &plan.books.evenMove}) {
    for (auto& records : *book) {
      std::sort(records.begin(), records.end(),
                [](const auto& a, const auto& b) { return a.key < b.key; });
    }
  }
  return plan;
}

}  // namespace bookgen
