// Iterative deepening, its stop rules and the final choice.
#include "engine/choice/deepening.h"

#include "engine/position/column_sets.h"
#include "engine/search/candidate_order.h"
#include "engine/search/exact_search.h"
#include "engine/search/heuristic_search.h"
#include "engine/search/root_classification.h"
#include "engine/search/search_aborted.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

constexpr double kOneSeventh = 1.0 / 7.0;
// From depth 11 on only every other depth is searched (besides the last), so that the searches
// keep ending on the same player's move.
constexpr int32_t kAlternateDepthsFrom = 11;
// Below this depth a proven win ends the deepening at once; from it on the leaf budget decides
// when the heuristic phase ends and when the deepening may stop.
constexpr int32_t kLateDepth = 12;

}  // namespace

TDeepening::TDeepening(const TRequestContext& context, const TSearchRequest& request,
                       TColumnSet candidates)
    : context_(context),
      request_(request),
      position_(request.position),
      candidates_(candidates),
      fullDepth_(kMaxMoveCount - request.position.moveCount),
      // The second player needs more to count as promising and less to count as dubious.
      dubiousAtMost_(request.position.SecondMoves() ? -kOneSeventh : -0.75),
      promisingAtLeast_(request.position.SecondMoves() ? 0.75 : kOneSeventh) {}

TColumnSet TDeepening::Run() {
  // Choose reads the sets, scores and depth that Deepen leaves behind, and nothing resets them, so
  // an object serves one run.
  Deepen();
  return Choose();
}

// Each round searches one depth, then updates the sets and tests the stop rules. Once a round sets
// exactMode_, the next searched depth uses exact searches; the switch goes one way, as nothing
// clears it.
void TDeepening::Deepen() {
  const int32_t moveCount = position_.moveCount;
  while (depth_ < fullDepth_) {
    if (context_.Aborted()) break;
    ++depth_;
    // The limit is exclusive: with a limit of 5, depths 1 to 4 are searched and depth_ ends at 5,
    // by which Choose recognises this stop.
    if (request_.depthLimit <= depth_) break;
    // With 10 stones on the board depths 11 and 13 are skipped and 12 and 14 searched; with 11
    // stones it is the other way round.
    if (depth_ >= kAlternateDepthsFrom && depth_ != fullDepth_ && (moveCount + depth_) % 2 != 0) {
      continue;
    }
    // Taken only at depths that are searched, so at the end it holds the outcomes from before the
    // last search, which Choose uses to prefer earlier wins.
    previousOutcome_ = outcome_;
    if (firstLosses_ == 0 && earlyLosses_ != 0) firstLosses_ = earlyLosses_;

    // In exact mode only the most hopeful columns are searched, until they are settled.
    previousFocus_ = focus_;
    focus_ = 0;
    if (exactMode_) {
      const auto unsettled = static_cast<TColumnSet>(~(provenLosses_ | provenDraws_));
      focus_ =
          FirstNonEmpty(firstPromising_ & unsettled, promising_ & unsettled, positive_ & unsettled);
    }
    if (previousFocus_ == 0 && focus_ != 0) focusStart_ = depth_;

    const TColumnSet lossesBefore = provenLosses_;
    SearchCandidates(focus_ != 0 ? focus_ : candidates_);
    if (provenLosses_ != lossesBefore && firstLosses_ == 0) firstLosses_ = provenLosses_;
    // Once every focused column is lost or drawn, the depth goes back to where the focus began, so
    // that the columns left aside meanwhile are deepened from there: a focus begun at depth 14 and
    // settled at 30 resumes from 14. This cannot repeat for ever, as a focus holds unsettled
    // columns only and settled ones stay settled.
    if (focus_ != 0 && (focus_ & ~(provenLosses_ | provenDraws_)) == 0) {
      focus_ = 0;
      depth_ = focusStart_;
    }

    if (earlyLosses_ != 0 && CountColumns[candidates_ & ~earlyLosses_] == 1) break;

    if (dubious_ != 0) {
      if ((candidates_ & ~(dubious_ | provenLosses_)) == 0) {
        if (depth_ == 1) {
          allBadAtDepth1_ = true;
        } else if (depth_ == 2 && !allBadAtDepth1_) {
          allBadAtDepth2_ = true;
        }
      }
      if (firstDubious_ == 0) firstDubious_ = dubious_;
      // All candidates are dubious after an earlier depth had singled out only some of them: the
      // dubious set no longer tells them apart, so exact searches take over.
      if (dubious_ == candidates_) {
        if (lastDubious_ != 0) exactMode_ = true;
      } else {
        if (!exactMode_ && depth_ != 1 && CountColumns[candidates_ & ~dubious_] == 1) {
          exactMode_ = true;
        }
        lastDubious_ = dubious_;
      }
    }

    if (promising_ != 0) {
      if (firstPromising_ == 0) {
        if (depth_ > 3) {
          firstPromising_ = promising_;
        } else {
          // Early on, distrust a column whose stone lets the opponent spoil a threat above it.
          for (int32_t c = 1; c <= kColumnCount; ++c) {
            const int32_t h = position_.heights[c - 1];
            // In a column with 2 stones the mover's lands on row 3 and the opponent may then fill
            // row 4, so a threat of the mover's there rules the column out. With 5 stones there is
            // no row 7 to test.
            if (HasColumn(promising_, c) &&
                (h + 2 > kRowCount || !IsThreatCell(position_.Mover(), c, h + 2))) {
              firstPromising_ |= ColumnBit(c);
            }
          }
        }
      }
      if (!exactMode_) exactMode_ = depth_ > kLateDepth && allNodes_ > kHeuristicLeafBudget;
      if (!exactMode_) exactMode_ = std::chrono::steady_clock::now() > request_.deadline;
      // In winning mode no exact search is spent on proving a win; Choose falls back on knownWins
      // when there are any.
      if (exactMode_ && provenWins_ == 0 && request_.winningMode) break;
    }

    const TColumnSet alive = candidates_ & ~provenLosses_;
    if (CountColumns[alive] == 1 && (alive & ~dubious_) == 0) break;

    bool allProven = true;
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      if (HasColumn(candidates_, c) && position_.heights[c - 1] != kRowCount &&
          outcome_[c - 1] == 0) {
        allProven = false;
      }
    }
    if (allProven) break;

    if (provenWins_ != 0 && depth_ < kLateDepth) break;
    if (allNodes_ > kHeuristicLeafBudget) exactMode_ = true;
    if (depth_ >= kLateDepth && allNodes_ >= kHeuristicLeafBudget &&
        (provenWins_ != 0 || provenLosses_ == candidates_ ||
         (exactMode_ && (request_.losingMode || request_.drawingMode)))) {
      break;
    }
  }
}

void TDeepening::SearchCandidates(TColumnSet columns) {
  // The columns that took the least work so far go first.
  const TCandidateList order = SortCandidates(nodes_);
  for (int32_t i = 0; i < order.count; ++i) {
    if (context_.Aborted()) return;
    const int32_t c = order.columns[i];
    if (!HasColumn(columns, c) || position_.heights[c - 1] >= kRowCount ||
        !HasColumn(candidates_, c)) {
      continue;
    }
    if (outcome_[c - 1] == 1 || outcome_[c - 1] == -1) {
      // Cleared so that the count of its last search is not added to the budget and the totals
      // again.
      nodes_[c - 1] = 0;
    } else {
      SearchColumn(c);
    }
    if (outcome_[c - 1] == -1 && (depth_ <= 3 || !exactMode_)) earlyLosses_ |= ColumnBit(c);
    allNodes_ += static_cast<double>(nodes_[c - 1]);
    if (totalNodes_[c - 1] != UINT64_MAX) totalNodes_[c - 1] += nodes_[c - 1];
    RecordProven(c);
    // Past depth 12, once each promising column is a proven win, the remaining columns of this
    // round are left unsearched.
    if (promising_ != 0 && (promising_ & ~provenWins_) == 0 && depth_ > kLateDepth) return;
  }
}

void TDeepening::SearchColumn(int32_t c) {
  const TChoicePosition& p = position_;
  try {
    if (!exactMode_) {
      RecordScore(c, HeuristicMoveValue(context_, p.Mover(), p.Opponent(), p.moveCount, c,
                                        p.heights, depth_, nodes_[c - 1]));
    } else {
      // Exact searches do not touch score_, positive_, dubious_ or promising_, which keep what the
      // last heuristic search of the column gave.
      outcome_[c - 1] = ExactMoveValue(context_, p.Mover(), p.Opponent(), p.moveCount, c, p.heights,
                                       static_cast<int8_t>(depth_), nodes_[c - 1]);
    }
  } catch (const SearchAborted&) {
    // A cancel ends the request; a watchdog time-out only ends the deepening, and the column
    // keeps what it had.
    if (context_.Cancelled()) throw;
  }
}

void TDeepening::RecordScore(int32_t c, double score) {
  score_[c - 1] = score;
  const TColumnSet bit = ColumnBit(c);
  const auto place = [bit](TColumnSet& set, bool member) {
    set = member ? static_cast<TColumnSet>(set | bit) : static_cast<TColumnSet>(set & ~bit);
  };
  // The sets follow the latest score, so a column can leave them again. A score of 0.2 is
  // promising for the first player (at least 1/7) but not for the second (at least 0.75); -0.2 is
  // dubious for the second player only.
  place(positive_, score > 0.0);
  place(dubious_, score <= dubiousAtMost_);
  place(promising_, score >= promisingAtLeast_);
  if (score == -1.0) {
    outcome_[c - 1] = -1;
  } else if (score == 1.0) {
    outcome_[c - 1] = 1;
  }
}

// Adds a newly proven column to its set and reports it at once.
void TDeepening::RecordProven(int32_t c) {
  const TColumnSet bit = ColumnBit(c);
  const int32_t moveCount = position_.moveCount;
  // Zero is also the value before any result, so below the full depth it records nothing. The
  // membership tests keep a column from being reported again at each later depth.
  const int8_t outcome = outcome_[c - 1];
  if (outcome == 1 && !HasColumn(provenWins_, c)) {
    provenWins_ |= bit;
    ReportColumns(context_, moveCount, bit, 0, 0);
  } else if (outcome == -1 && !HasColumn(provenLosses_, c)) {
    provenLosses_ |= bit;
    ReportColumns(context_, moveCount, 0, bit, 0);
  } else if (outcome == 0 && depth_ == fullDepth_ && !HasColumn(provenDraws_, c)) {
    provenDraws_ |= bit;
    ReportColumns(context_, moveCount, 0, 0, bit);
  }
}

TColumnSet TDeepening::Choose() {
  const TChoicePosition& p = position_;
  TColumnSet s = BestByOutcome(candidates_, outcome_);
  if (provenWins_ == 0 && request_.knownWins != 0) {
    provenWins_ = request_.knownWins;
    s = request_.knownWins;
  }
  // Among wins, those already proven one depth earlier.
  if (provenWins_ != 0) s = BestByOutcome(s, previousOutcome_);
  // Each set is taken away only if a column remains, so s is not emptied here: from columns 3 and
  // 4, a set holding 3 leaves 4, and a later set holding 4 changes nothing.
  for (const TColumnSet doubtful :
       {firstLosses_, earlyLosses_, firstDubious_, dubious_, lastDubious_}) {
    if ((s & ~doubtful) != 0) s &= static_cast<TColumnSet>(~doubtful);
  }

  const bool nothingToWin =
      request_.losingMode || request_.drawingMode || (provenLosses_ | provenDraws_) == candidates_;
  if (CountColumns[s] != 1 && !request_.winningMode && provenWins_ == 0 && nothingToWin) {
    if (allBadAtDepth1_ || allBadAtDepth2_) {
      s = FewestStrongReplies(p, s);
    } else {
      s = AvoidFillingUnderOwnThreat(p, s);
      TColumnTable table;
      BuildColumnTable(table, p.first, p.second, s);
      // The reply table decides only when cheap knowledge settles every reply in all the
      // positions; with one reply still open the tie is left to the steps below.
      if (AllOpenEmpty(table)) s = PickByReplyTable(s, table);
    }
  }
  if (const TColumnSet hopeful = s & firstPromising_; hopeful != 0 && hopeful != s) s = hopeful;

  // The best-scored columns; a score of -1.0 stays when nothing scores higher.
  double best = -1.0;
  TColumnSet r = 0;
  // A column that the heuristic search never scored counts as 0.0 and so beats one scored -0.2.
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!HasColumn(s, c)) continue;
    if (score_[c - 1] > best) {
      best = score_[c - 1];
      r = ColumnBit(c);
    } else if (score_[c - 1] == best) {
      r |= ColumnBit(c);
    }
  }
  if (CountColumns[r] == 1) return r;

  const TEffortPick winnersEffort =
      request_.winningMode ? TEffortPick::kFewest : TEffortPick::kMost;
  if (request_.depthLimit <= depth_) {
    r = FewestStrongReplies(p, r);
    if (CountColumns[r] == 1) return r;
    return PickByEffort(r, totalNodes_, winnersEffort);
  }
  if (provenWins_ != 0 || request_.winningMode) {
    if (const TColumnSet odd = r & OddHeightColumns(p.heights); odd != 0) {
      r = odd;
      if (CountColumns[r] == 1) return r;
    }
    r = PreferThreatTwoAbove(p, r);
    if (CountColumns[r] == 1) return r;
    r = MostWinningFollowUps(p, r);
    if (CountColumns[r] == 1) return r;
  }
  // The last tie-break goes by the work summed over all depths: among wins the column that took
  // the least, otherwise the one that took the most.
  const bool allProvenWins = (r & ~provenWins_) == 0;
  return PickByEffort(
      r, totalNodes_,
      allProvenWins || request_.winningMode ? TEffortPick::kFewest : TEffortPick::kMost);
}

TColumnSet DeepenAndSelect(const TRequestContext& context, const TSearchRequest& request,
                           TColumnSet candidates) {
  return TDeepening(context, request, candidates).Run();
}

}  // namespace zentu
