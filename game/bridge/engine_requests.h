// Engine requests on worker threads. Each request runs on a detached thread of its own with a
// copy of the move string and the serial the game gave it; column values arrive through
// OnColumnValue while it runs, and a move answer reaches the main thread as an event of the
// game's type carrying an EngineAnswer with the request's serial.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "model/board.h"
#include "model/worker_shared.h"

namespace tavik {

enum RequestKind { ChooseMoveRequest, EvaluateRequest, BackgroundEvaluateRequest };

struct EngineRequest {
  RequestKind kind = EvaluateRequest;
  uint32_t serial = 0;  // the game's current request while it is wanted (WorkerShared)
  char moves[kMaxMoves + 1] = {};
  std::shared_ptr<WorkerShared> shared;
};

// What a move request answers: its serial and the engine's column, 1 to 7.
struct EngineAnswer {
  uint32_t serial = 0;
  int32_t column = 0;
};

// Starts a request; the caller does not wait. False, and no worker, without a library or when
// no thread can be made.
//
// Requests enter the engine one at a time. A worker whose request is no longer current stops
// before it touches the engine; a current one stops the older request still in the engine, and
// a current move request that finds the engine busy or stopped tries again until it has its
// answer or is no longer current.
bool StartEngineRequest(const EngineRequest& request);

// The engine's column-value callback: keeps the first value reported for each column since the
// values were last cleared, for the request in the engine.
void OnColumnValue(int32_t column, int32_t value);

// A review's request: the values of the position `moves`, the `index`th of the game reviewed.
// Wanted while `shared->currentRequest` holds its serial.
struct ReviewRequest {
  uint32_t serial = 0;
  int32_t index = 0;
  // The exact scores (stopped after kReviewScoreBudgetMs), else the values.
  bool scores = false;
  char moves[kMaxMoves + 1] = {};
  std::shared_ptr<WorkerShared> shared;
};

// What a review request answers: the exact score of each column when the engine has them, else
// the value of each column (by colour, as Evaluate reports them). `ok` false: no answer (no
// engine, refused, stopped).
struct ReviewAnswer {
  uint32_t serial = 0;
  int32_t index = 0;
  bool ok = false;
  bool scored = false;
  int32_t columns[kColumns] = {};
};

// How long a review waits for the exact scores of one position: where the engine would need
// longer (near the opening, beyond its books), the position keeps its values alone.
constexpr uint32_t kReviewScoreBudgetMs = 500;

// How long the exact scores after the values shown may take before the bars keep their values
// alone: kHintScoreBudgetMs, unless a test shortens it to reach the limit on any position.
constexpr uint32_t kHintScoreBudgetMs = 5000;
extern std::atomic<uint32_t> hintScoreBudgetMs;

// Starts a review request on a worker of its own; false without a library or a thread. It waits
// for the request in the engine to end (it never stops the game's requests), and its answer
// arrives as a review-answer event.
bool StartReviewRequest(const ReviewRequest& request);

// Releases the answer a review-answer event carries.
void ReleaseReviewAnswer(void* answer);

// Releases the answer an event of the game carries.
void ReleaseEngineAnswer(void* answer);

}  // namespace tavik
