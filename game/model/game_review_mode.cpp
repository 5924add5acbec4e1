// Entering and leaving the review, and its analysis: one engine request per position, the next
// asked for when the last one answers, so the order follows what the person looks at.
#include <algorithm>
#include <cstring>

#include "bridge/engine_library.h"
#include "model/game.h"

namespace tavik {
namespace {

// A position whose request fails this often in a row ends the analysis.
constexpr int kReviewAttempts = 3;

}  // namespace

bool Game::EnterReview() {
  if (InReview()) return false;
  const GameRecord& r = gameRecord;
  std::string moves(r.moves, r.moveCount);
  // A board that is clearing still shows its game; an empty board stands for the last one.
  if (moves.empty() && !r.earlierGames.empty()) moves = r.earlierGames.back();
  if (moves.empty()) return false;
  // An evaluation of the game's position would keep the engine from the review for as long as it
  // looks further ahead: it stops, and starts again when the review ends. The computer's move is
  // waited for (its answer is kept until then).
  interruptedEvaluation_.reset();
  if (request_.serial != 0 && request_.kind != ChooseMoveRequest && EngineBusy()) {
    interruptedEvaluation_ = request_.kind;
    CancelRequests();
  }
  BeginModal(wall_);
  review.Start(moves);
  reviewFailures_ = 0;
  reviewFailed_ = false;
  AskForNextReviewValues();
  redrawNeeded = true;
  return true;
}

void Game::LeaveReview() {
  if (!InReview()) return;
  // A review request still waiting or in the engine is no longer wanted; the game's next request
  // stops one that is in the engine.
  reviewShared_->currentRequest = 0;
  review.Clear();
  EndModal(wall_);
  if (interruptedEvaluation_) StartEngineRequest(*interruptedEvaluation_);
  interruptedEvaluation_.reset();
  redrawNeeded = true;
}

void Game::AskForNextReviewValues() {
  // Every position's values first (they show the mistakes); then, from an engine that has them,
  // the exact scores.
  std::optional<int32_t> next = review.NextToAnalyse();
  bool scores = false;
  if (!next && engine.scoreColumnsFn.load()) {
    next = review.NextToScore();
    scores = true;
  }
  if (!next || reviewFailed_) {
    reviewShared_->currentRequest = 0;
    return;
  }
  if (++reviewSerial_ == 0) ++reviewSerial_;
  ReviewRequest request;
  request.serial = reviewSerial_;
  request.index = *next;
  request.scores = scores;
  std::string moves = review.MovesUpTo(*next);
  std::memcpy(request.moves, moves.data(), moves.size());
  request.shared = reviewShared_;
  reviewShared_->currentRequest = reviewSerial_;
  if (!StartReviewRequest(request)) {
    reviewShared_->currentRequest = 0;
    reviewFailed_ = true;
  }
}

void Game::ReviewAnswered(const ReviewAnswer& answer) {
  if (!InReview() || answer.serial != reviewSerial_ ||
      reviewShared_->currentRequest.load() != answer.serial) {
    return;
  }
  std::array<int32_t, kColumns> columns;
  std::copy(answer.columns, answer.columns + kColumns, columns.begin());
  if (answer.scored || review.ValuesBefore(answer.index).known) {
    // The exact scores are a refinement: a position without them in time keeps its values.
    if (!answer.ok || !review.SetScores(answer.index, columns)) review.GiveUpScores(answer.index);
  } else {
    bool taken = answer.ok && review.SetValues(answer.index, columns);
    reviewFailures_ = taken ? 0 : reviewFailures_ + 1;
    if (reviewFailures_ >= kReviewAttempts) reviewFailed_ = true;
  }
  redrawNeeded = true;
  AskForNextReviewValues();
}

}  // namespace tavik
