// Walks the coverage ply by ply from the empty board: what each position needs, which of those
// needs the checkpoint already meets (giving records), and which are left as tasks.
#include "book_plan.h"

#include <algorithm>
#include <map>

#include "book_position.h"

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

// The mover's winning, losing and drawing columns from the values of the positions after each
// move. Calls `missing` for every position whose value is not known and returns false then.
template <typename Missing>
bool ResultOf(const BookPosition& position, const SolvedStore& store, TColumnSet& win,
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

}  // namespace

std::string Coverage::Describe() const {
  std::string text = "--full " + std::to_string(fullPly) + " --lines " + std::to_string(linesPly) +
                     " --variety " + std::to_string(varietyPly);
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
        resultKnown = ResultOf(position, store, win, lose, draw,
                               [&](uint64_t child) { need(child, ply + 1, false); });
        if (resultKnown) plan.books.result[ply].push_back(Record(key, 0, win, lose, draw));
      }

      TColumnSet followed = 0;
      if (wantAnswer) {
        const SolvedFact* fact = store.Find(key);
        if (fact == nullptr || fact->answer == 0) {
          need(key, ply, true);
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

  for (const auto& [key, task] : tasks) plan.tasks.push_back(task);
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
