// The move-choice driver.
#include "engine/choice/move_choice_driver.h"

#include <optional>

#include "engine/books/book_lookup.h"
#include "engine/choice/column_scoring.h"
#include "engine/choice/deepening.h"
#include "engine/choice/move_choice.h"
#include "engine/choice/move_classification.h"
#include "engine/choice/open_column_solving.h"
#include "engine/choice/watchdog.h"
#include "engine/position/column_sets.h"
#include "engine/search/root_classification.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// No real position has these boards, so nothing matches before the first answer.
constexpr TRepeatMemory kNoAnswer{0x7FFFFFFF, 0x7FFFFFFF, 0};
TRepeatMemory Last = kNoAnswer;
// The running request's answer, kept only once the request has ended uncancelled.
TRepeatMemory Pending = kNoAnswer;

// A column 1 to 7, uniform.
int32_t RandomColumn(const TRequestContext& context) {
  return static_cast<int32_t>((uint64_t{context.random()} * kColumnCount) >> 32) + 1;
}

}  // namespace

int32_t RandomColumnFrom(const TRequestContext& context, TColumnSet columns) {
  if ((columns & kAllColumns) == 0) return -1;
  int32_t c;
  do {
    c = RandomColumn(context);
  } while (!HasColumn(columns, c));
  return c;
}

TColumnSet PreferThreatCreating(const TChoicePosition& p, TColumnSet columns) {
  TColumnSet creating = 0;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!HasColumn(columns, c)) continue;
    const TChoicePosition after = p.After(c);
    if (WinningColumns(after.Opponent(), after.heights, kColumnCount) != 0) {
      creating |= ColumnBit(c);
    }
  }
  return creating != 0 ? creating : columns;
}

TRepeatMemory LastAnswered() {
  return Last;
}

void RememberChosenMove() {
  if (Pending.answer != 0) Last = Pending;
  Pending = kNoAnswer;
}

int32_t RunSearch(const TRequestContext& context, TSearchRequest request) {
  std::optional<SearchWatchdog> watchdog;
  if (request.AnyMode()) watchdog.emplace(context);
  return PickMove(context, request);
}

int32_t PickMove(const TRequestContext& context, TSearchRequest request) {
  request.deadline = std::chrono::steady_clock::now() + kHeuristicPhaseTime;
  if (CountColumns[request.candidates] == 1) return SingleColumn[request.candidates];
  const TChoicePosition& p = request.position;
  const TColumnSet playable = PlayableColumns(p.heights);

  const uint8_t threats = AllImmediateThreats(p.first, p.second, p.moveCount, p.heights);
  if (threats != 0) {
    TColumnSet columns = threats;
    // Lost to two threats: at least block one with a move that threatens back.
    if ((threats & 1u) == 0 && CountColumns[threats] > 1) {
      columns = PreferThreatCreating(p, threats);
    }
    return RandomColumnFrom(context, columns & playable);
  }

  // Columns that let the opponent win on top of the mover's stone.
  TColumnSet s = request.candidates;
  const TColumnSet givesWin = ThreatAboveColumns(p.Opponent(), p.heights, playable);
  if (s == givesWin) {
    s = PreferThreatCreating(p, givesWin);
  } else {
    s &= static_cast<TColumnSet>(~givesWin);
  }

  int32_t result;
  if (p.first == Last.first && p.second == Last.second && s != 0 && s != ColumnBit(Last.answer)) {
    // Asked again: another of the candidates, without a search.
    do {
      result = RandomColumn(context);
    } while (result == Last.answer || !HasColumn(s, result));
  } else {
    if (CountColumns[s] > 1 && request.deepen) s = DeepenAndSelect(context, request, s);
    s = FirstNonEmpty(s, request.knownWins, FirstNonEmpty(request.candidates, playable, 0));
    // Late in the game, prefer the columns whose stone lands on an even row.
    if (CountColumns[s] > 1 && p.moveCount > 15) {
      if (const TColumnSet odd = s & OddHeightColumns(p.heights); odd != 0) s = odd;
    }
    result = RandomColumnFrom(context, s);
  }
  if (result >= 1 && result <= kColumnCount && !context.Aborted()) {
    Pending = {p.first, p.second, result};
  }
  return result;
}

int32_t ChooseMoveFor(const TRequestContext& context, uint64_t first, uint64_t second,
                      THeights& heights, int32_t moveCount) {
  Pending = kNoAnswer;
  TSearchRequest request;
  request.position = {first, second, heights, moveCount};
  const TChoicePosition& p = request.position;
  const TColumnSet playable = PlayableColumns(heights);
  ReportUnavailableColumns(context, playable);
  TMoveClasses m = ClassifyMoves(first, second, heights, moveCount, playable);
  ReportColumns(context, moveCount, m.win, m.lose, m.draw);
  TColumnSet classified = m.win | m.lose | m.draw;

  const uint8_t threats = AllImmediateThreats(first, second, moveCount, heights);
  if (threats != 0) {
    request.knownWins = m.win;
    request.candidates = threats & playable;
    request.winningMode = (threats & 1u) != 0;
    return RunSearch(context, request);
  }

  if (classified == playable) {
    const TColumnSet best = FirstNonEmpty(m.win, m.draw, m.lose);
    if (CountColumns[best] == 1) return SingleColumn[best];
  }

  TColumnSet book = BookAnswer(first, second, moveCount);
  if (p.SecondMoves()) {
    if (book != 0 && m.draw != 0) book &= static_cast<TColumnSet>(~m.lose);
  } else if (book != 0) {
    if (m.win != 0) {
      book &= static_cast<TColumnSet>(~(m.draw | m.lose));
    } else if (m.draw != 0) {
      book &= static_cast<TColumnSet>(~m.lose);
    }
  }
  if (book != 0) return RandomColumnFrom(context, book);

  // Deeper than the move books the score book may hold every column: the best score is the move.
  // Equal scores are equal to the last stone, so no search tells them apart: the choice among them
  // is a book answer's (at random, late in the game on an even row, another when asked again).
  if (TColumnScores scores; classified == playable && BookColumnScores(p, scores)) {
    const TColumnSet best = BestScoredColumns(scores);
    if (CountColumns[best] <= 1) return best != 0 ? SingleColumn[best] : -1;
    request.candidates = best;
    request.deepen = false;
    return PickMove(context, request);
  }

  // Nothing stored settles the open columns: solve them, then choose among the best class.
  if (classified != playable) {
    SolveOpenColumns(context, p, m);
    classified = m.win | m.lose | m.draw;
  }

  if (classified == playable) {
    request.depthLimit = kKnownOutcomeDepthLimit;
    if (m.win != 0) {
      request.knownWins = m.win;
      request.candidates = m.win;
      request.winningMode = true;
    } else if (m.draw != 0) {
      request.candidates = m.draw;
      request.drawingMode = true;
    } else if (m.lose != 0) {
      request.candidates = m.lose;
      request.losingMode = true;
    } else {
      return -1;
    }
    return RunSearch(context, request);
  }

  if (m.win != 0) {
    request.knownWins = m.win;
    request.candidates = playable & ~(m.lose | m.draw);
    request.depthLimit = kKnownOutcomeDepthLimit;
    request.winningMode = true;
  } else if (m.draw != 0) {
    request.candidates = playable & ~m.lose;
  } else {
    // Known losses stay among the candidates.
    request.candidates = playable;
  }
  return RunSearch(context, request);
}

}  // namespace zentu
