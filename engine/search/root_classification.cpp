// Root column classification and the reporting of column values.
#include "engine/search/root_classification.h"

#include <array>

#include "engine/position/column_sets.h"
#include "engine/search/candidate_order.h"
#include "engine/search/exact_search.h"
#include "engine/search/transposition_table.h"
#include "engine/search/value_conventions.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// Once every playable column is classified the root itself is solved to depth: write it.
void StoreRootClassification(uint64_t mover, uint64_t opponent, int32_t moveCount, int32_t depth,
                             TColumnSet playable, TColumnSet wins, TColumnSet losses,
                             TColumnSet draws) {
  // The test for an empty playable set matters: on a full board all the sets are empty and equal,
  // and the next line would record a loss.
  if ((wins | losses | draws) != playable || playable == 0) return;
  // One winning column decides the root, while a loss needs all of them: six losses and one draw
  // give kDraw.
  const int32_t outcome = losses == playable ? kLoss : (wins != 0 ? kWin : kDraw);
  StoreOutcome(mover, opponent, moveCount, static_cast<int8_t>(depth), outcome);
}

// Runs StoreRootClassification when ClassifyColumns is left, whichever way.
class RootStore {
 public:
  RootStore(uint64_t mover, uint64_t opponent, int32_t moveCount, int32_t depth,
            TColumnSet playable, const TColumnSet& wins, const TColumnSet& losses,
            const TColumnSet& draws)
      : mover_(mover),
        opponent_(opponent),
        moveCount_(moveCount),
        depth_(depth),
        playable_(playable),
        wins_(wins),
        losses_(losses),
        draws_(draws) {}
  // Also runs while SearchAborted unwinds the stack; an incomplete classification then writes
  // nothing. Destructors are noexcept by default, so an exception leaving this one would end the
  // process.
  ~RootStore() {
    StoreRootClassification(mover_, opponent_, moveCount_, depth_, playable_, wins_, losses_,
                            draws_);
  }
  RootStore(const RootStore&) = delete;
  RootStore& operator=(const RootStore&) = delete;

 private:
  uint64_t mover_, opponent_;
  int32_t moveCount_, depth_;
  TColumnSet playable_;
  // References, so the destructor sees the sets as they stand on leaving, not as they were at
  // construction. The caller's sets must outlive this object.
  const TColumnSet& wins_;
  const TColumnSet& losses_;
  const TColumnSet& draws_;
};

}  // namespace

// The three sets are both input and output: columns already in them are not searched again, so a
// caller can repeat the call with growing depth and only the undecided columns cost time.
// Immediate threats are sorted in first, then the remaining columns are searched one by one.
void ClassifyColumns(const TRequestContext& context, uint64_t first, uint64_t second,
                     int32_t moveCount, const THeights& heights, int32_t depth, int32_t maxWins,
                     int32_t maxLosses, TColumnSet& wins, TColumnSet& losses, TColumnSet& draws,
                     uint64_t* leafTotal) {
  const TColumnSet playable = PlayableColumns(heights);
  const uint8_t threats = AllImmediateThreats(first, second, moveCount, heights);
  // Bit 0 tells whose threats these are: set, the columns are wins for the mover; clear, the
  // opponent threatens them.
  if ((threats & 1u) != 0) {
    wins |= playable & threats;
  } else if (threats != 0) {
    // One stone cannot block two threats, so everything loses. With a single threat in column 3,
    // every other playable column loses and column 3 is left to the search.
    if (CountColumns[threats] >= 2) {
      losses = playable;
    } else {
      losses |= playable & ~threats;
    }
  }

  const bool secondMoves = moveCount % 2 != 0;
  const uint64_t mover = secondMoves ? second : first;
  const uint64_t opponent = secondMoves ? first : second;
  const RootStore store(mover, opponent, moveCount, depth, playable, wins, losses, draws);

  std::array<int8_t, kColumnCount> result{};
  std::array<uint64_t, kColumnCount> leaves{};
  // Draws are not copied into result, since 0 there also stands for undecided; the loop below
  // therefore asks the draws set separately.
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (HasColumn(wins, c)) result[c - 1] = 1;
    if (HasColumn(losses, c)) result[c - 1] = -1;
  }
  const auto allClassified = [&] { return (wins | losses | draws) == playable; };
  // All keys are still 0 here, so the columns are tried in the order 5, 6, 7, 4, 1, 2, 3.
  const TCandidateList order = SortCandidates(leaves);
  for (int32_t i = 0; i < order.count; ++i) {
    // The limits count columns classified before the loop too: with maxWins 1, an immediate win
    // returns without any search.
    if (context.Aborted() || allClassified() || CountColumns[wins] >= maxWins ||
        CountColumns[losses] >= maxLosses) {
      return;
    }
    const int32_t c = order.columns[i];
    if (heights[c - 1] >= kRowCount || result[c - 1] != 0 || HasColumn(draws, c)) continue;
    result[c - 1] = ExactMoveValue(context, mover, opponent, moveCount, c, heights,
                                   static_cast<int8_t>(depth), leaves[c - 1]);
    if (leafTotal != nullptr) *leafTotal += leaves[c - 1];
    // The flag may rise while a search still returns normally; its value is then dropped.
    if (context.Aborted()) return;
    if (result[c - 1] == -1) {
      losses |= ColumnBit(c);
      ReportColumns(context, moveCount, wins, losses, draws);
      if (CountColumns[losses] >= maxLosses) return;
    } else if (result[c - 1] == 1) {
      wins |= ColumnBit(c);
      ReportColumns(context, moveCount, wins, losses, draws);
    } else if (moveCount + depth == kMaxMoveCount) {
      draws |= ColumnBit(c);
      ReportColumns(context, moveCount, wins, losses, draws);
    }
    if (allClassified()) return;
  }
}

void ReportColumns(const TRequestContext& context, int32_t moveCount, TColumnSet wins,
                   TColumnSet losses, TColumnSet draws) {
  // Loaded once, so the pointer tested for null is the one called even if it is changed meanwhile.
  // Each report repeats all columns classified so far.
  const TEvaluationCallback callback = context.Callback();
  if ((wins | losses | draws) == 0 || callback == nullptr) return;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (HasColumn(wins, c)) {
      callback(c, ExportedValue(kWin, moveCount));
    } else if (HasColumn(draws, c)) {
      callback(c, ExportedValue(kDraw, moveCount));
    } else if (HasColumn(losses, c)) {
      callback(c, ExportedValue(kLoss, moveCount));
    }
  }
}

void ReportUnavailableColumns(const TRequestContext& context, TColumnSet playable) {
  const TEvaluationCallback callback = context.Callback();
  if (callback == nullptr) return;
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!HasColumn(playable, c)) callback(c, kExportedFull);
  }
}

}  // namespace zentu
