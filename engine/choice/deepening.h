// Iterative deepening over the candidate columns and the final choice among them: heuristic
// searches at depth 1, 2, ... until the node or time budget is spent, exact searches from then
// on, and a fixed chain of tie-breaks at the end.
#pragma once

#include <array>
#include <cstdint>

#include "engine/choice/search_request.h"
#include "engine/choice/tie_breaks.h"
#include "engine/search/request_context.h"

namespace zentu {

// Past these the heuristic phase gives way to exact searches.
inline constexpr double kHeuristicLeafBudget = 250000;
inline constexpr std::chrono::milliseconds kHeuristicPhaseTime{300};

class TDeepening {
 public:
  TDeepening(const TRequestContext& context, const TSearchRequest& request, TColumnSet candidates);

  // Deepens, then narrows the candidates to the preferred columns (possibly none). Raises
  // SearchAborted when the request is cancelled; a watchdog time-out only ends the deepening.
  TColumnSet Run();

  // The depth the deepening ended at.
  int32_t Depth() const { return depth_; }
  const TColumnOutcomes& Outcomes() const { return outcome_; }
  const TColumnEfforts& TotalNodes() const { return totalNodes_; }

 private:
  void Deepen();
  void SearchCandidates(TColumnSet columns);
  void SearchColumn(int32_t column);
  void RecordScore(int32_t column, double score);
  void RecordProven(int32_t column);
  TColumnSet Choose();

  const TRequestContext& context_;
  const TSearchRequest& request_;
  const TChoicePosition& position_;
  const TColumnSet candidates_;
  const int32_t fullDepth_;
  const double dubiousAtMost_;
  const double promisingAtLeast_;

  int32_t depth_ = 0;
  std::array<double, kColumnCount> score_{};
  TColumnOutcomes outcome_{};
  TColumnOutcomes previousOutcome_{};
  TColumnEfforts nodes_{};
  TColumnEfforts totalNodes_{};
  double allNodes_ = 0.0;
  TColumnSet provenWins_ = 0, provenLosses_ = 0, provenDraws_ = 0;
  TColumnSet positive_ = 0, promising_ = 0, dubious_ = 0;
  TColumnSet earlyLosses_ = 0, firstLosses_ = 0;
  TColumnSet firstDubious_ = 0, lastDubious_ = 0, firstPromising_ = 0;
  bool allBadAtDepth1_ = false, allBadAtDepth2_ = false;
  bool exactMode_ = false;
  TColumnSet focus_ = 0, previousFocus_ = 0;
  int32_t focusStart_ = 0;
};

// The preferred columns among candidates (more than one) for the request.
TColumnSet DeepenAndSelect(const TRequestContext& context, const TSearchRequest& request,
                           TColumnSet candidates);

}  // namespace zentu
