// The tie-breaks of the final choice.
#include "engine/choice/tie_breaks.h"

#include <climits>
#include <cmath>

#include "engine/position/column_sets.h"
#include "engine/threats/static_evaluation.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// The columns of columns for which keep holds; all of them when it holds for none.
template <typename Keep>
TColumnSet KeepOrAll(TColumnSet columns, Keep keep) {
  // A column fails only by its own test, so the result is a subset of columns. An empty input
  // stays empty, because the fallback then returns the same empty set.
  TColumnSet kept = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (HasColumn(columns, c) && keep(c)) kept |= ColumnBit(c);
  }
  return kept != 0 ? kept : columns;
}

// The columns with the best score, where better(a, b) says a beats b; ties all stay.
template <typename Score, typename Better>
TColumnSet KeepBest(TColumnSet columns, Score score, decltype(score(1)) start, Better better) {
  // The start must be no better than any real score: a column scoring below it is neither better
  // nor equal and would be dropped. A score equal to the start still joins through the tie branch.
  auto best = start;
  TColumnSet kept = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!HasColumn(columns, c)) continue;
    const auto value = score(c);
    // A strictly better score discards the columns gathered so far. Scores 2, 5, 5 keep the first
    // column, replace it with the second, then add the third.
    if (better(value, best)) {
      best = value;
      kept = ColumnBit(c);
    } else if (value == best) {
      kept |= ColumnBit(c);
    }
  }
  return kept;
}

}  // namespace

TColumnSet BestByOutcome(TColumnSet columns, const TColumnOutcomes& outcomes) {
  return KeepBest(
      columns, [&](int32_t c) { return static_cast<int32_t>(outcomes[c - 1]); }, -1,
      [](int32_t a, int32_t b) { return a > b; });
}

TColumnSet AvoidFillingUnderOwnThreat(const TChoicePosition& p, TColumnSet columns) {
  return KeepOrAll(columns, [&](int32_t c) { return KeepsOwnThreat(p.Mover(), p.heights, c); });
}

TColumnSet PreferThreatTwoAbove(const TChoicePosition& p, TColumnSet columns) {
  return KeepOrAll(columns, [&](int32_t c) {
    // With 2 stones in the column, the mover's stone lands on row 3, a reply on top takes row 4,
    // and row 5 is the mover's again. The bound is tested first, so IsThreatCell sees no row above
    // the board.
    const int32_t row = p.heights[c - 1] + 3;
    return row <= kRowCount && IsThreatCell(p.Mover(), c, row);
  });
}

TColumnSet FewestStrongReplies(const TChoicePosition& p, TColumnSet columns) {
  const auto strongReplies = [&](int32_t c) {
    const TChoicePosition after = p.After(c);
    // After c the other side is to move, so the mover of p is now the Opponent.
    const uint64_t mover = after.Opponent();
    const TColumnSet moverWins = WinningColumns(mover, after.heights, 1);
    int32_t count = 0;
    for (int32_t j = 1; j <= kColumnCount; ++j) {
      if ((moverWins != 0 && !HasColumn(moverWins, j)) || after.heights[j - 1] == kRowCount) {
        continue;
      }
      // Evaluated with the replying opponent's board in the mover's place.
      const TChoicePosition reply = after.After(j);
      if (MoverEvaluation(reply.Opponent(), reply.Mover(), reply.moveCount, reply.heights) <=
          -0.75) {
        ++count;
      }
    }
    return count;
  };
  return KeepBest(columns, strongReplies, INT32_MAX, [](int32_t a, int32_t b) { return a < b; });
}

TColumnSet MostWinningFollowUps(const TChoicePosition& p, TColumnSet columns) {
  const auto winningAnswers = [&](int32_t i) {
    const TChoicePosition after = p.After(i);
    TColumnTable table;
    BuildColumnTable(table, after.first, after.second, PlayableColumns(after.heights));
    int32_t score = 0;
    // Wins are summed over the records, so a column can count once for each reply it answers.
    for (const TColumnRecord& record : table) score += CountColumns[record.win];
    return score;
  };
  return KeepBest(columns, winningAnswers, -1, [](int32_t a, int32_t b) { return a > b; });
}

TColumnSet PickByReplyTable(TColumnSet columns, const TColumnTable& table) {
  // Most losing columns for the opponent, then fewest winning ones; the start is the worst record.
  const auto rank = [&](int32_t c) {
    // Pairs compare left to right: 3 losing and 2 winning columns give (3, -2), which beats both
    // (3, -4) and (2, 0).
    const TColumnRecord& record = table[c - 1];
    return std::pair{CountColumns[record.lose], -CountColumns[record.win]};
  };
  return KeepBest(columns, rank, std::pair{0, -kColumnCount},
                  [](const auto& a, const auto& b) { return a > b; });
}

uint64_t EffortMagnitude(uint64_t effort) {
  if (effort == 0) return 0;
  const double x = static_cast<double>(effort);
  // The cast drops the fraction: efforts 100 and 120 both give 4 and tie, while 130 gives 5.
  return static_cast<uint64_t>(std::exp(0.3333333333333333 * std::log(x)));
}

TColumnSet PickByEffort(TColumnSet columns, const TColumnEfforts& efforts, TEffortPick pick) {
  const auto magnitude = [&](int32_t c) { return EffortMagnitude(efforts[c - 1]); };
  if (pick == TEffortPick::kFewest) {
    return KeepBest(columns, magnitude, UINT64_MAX, [](uint64_t a, uint64_t b) { return a < b; });
  }
  // When every effort is zero, each column ties with the start and all stay.
  return KeepBest(columns, magnitude, uint64_t{0}, [](uint64_t a, uint64_t b) { return a > b; });
}

}  // namespace zentu
