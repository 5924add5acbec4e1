// The worker body of an engine request. Whether a request is still wanted is the game's
// current-request serial (atomic, written by the main thread); the position counter drops a
// request whose position has gone. No lock is shared with the main thread, and the worker never
// reads the record's move string. The decisive comparison is made on the main thread when the
// answer arrives.
#include "bridge/engine_requests.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "bridge/engine_library.h"
#include "model/user_events.h"

namespace tavik {

std::atomic<uint32_t> hintScoreBudgetMs{kHintScoreBudgetMs};

namespace {

// Lowers the priority of this thread alone (on Linux a thread's nice value is its own, and the
// engine's solver threads inherit it). Not SDL_SetThreadPriority: that reads SDL's hints, which
// the main thread may be changing while it starts up.
void LowerThisThreadPriority(int niceness) {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);
}

// Background evaluations take what is left. The computer's move comes before them but after the
// window: the solver keeps every core busy, and drawing and input must stay smooth meanwhile.
constexpr int kBackgroundNiceness = 19;
constexpr int kMoveNiceness = 5;

// A current move request whose call was refused as busy, or stopped by a request that had gone
// stale meanwhile, asks again; bounded, so that a position the engine refuses ends the worker.
constexpr int kMoveAttempts = 200;
constexpr auto kRetryPause = std::chrono::milliseconds(5);

// One request in the engine at a time; inEngine names it (0: none).
std::mutex requestMutex;
std::atomic<uint32_t> inEngine{0};

// Where the engine's column values go: the game of the request in the engine.
std::mutex valueTargetMutex;
std::shared_ptr<WorkerShared> valueTarget;

void SetValueTarget(std::shared_ptr<WorkerShared> target) {
  std::lock_guard lock(valueTargetMutex);
  valueTarget = std::move(target);
}

// Ends a worker: its count in callsInFlight goes, hint bars that showed the engine at work are
// drawn again, and a move request's thinking mark goes.
struct WorkerEnd {
  WorkerShared& shared;
  uint32_t moveSerial;  // 0 for an evaluation
  ~WorkerEnd() {
    uint32_t expected = moveSerial;
    // A mark that was shown goes with the next frame.
    if (moveSerial && shared.runningMoveRequest.compare_exchange_strong(expected, 0)) {
      shared.redrawNeeded = true;
    }
    if (shared.showHints.load()) shared.redrawNeeded = true;
    engine.callsInFlight.fetch_sub(1);  // the last touch: quitting may end the process now
  }
};

// Makes the engine call `call`, while a watcher stops the engine as soon as `stop` holds.
template <typename Stop, typename Call>
void StopEngineWhen(Stop stop, Call call) {
  std::atomic<bool> returned{false};
  std::thread watcher([&] {
    while (!returned.load()) {
      if (stop()) {
        CancelEngine();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  call();
  returned = true;
  watcher.join();
}

void AskForScores(const EngineRequest& request) {
  WorkerShared& shared = *request.shared;
  int32_t scores[kColumns] = {};
  if (!engine.scoreColumnsFn.load()) return;
  // Just beyond the score book the exact scores can take seconds: the bars keep their values
  // alone rather than keep every core busy that long.
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(hintScoreBudgetMs.load());
  bool scored = false;
  StopEngineWhen(
      [&] {
        return shared.currentRequest.load() != request.serial ||
               std::chrono::steady_clock::now() > deadline;
      },
      [&] { scored = CallScoreColumns(request.moves, scores); });
  if (!scored) return;
  if (shared.currentRequest.load() != request.serial) return;
  for (int c = 0; c < kColumns; ++c) shared.columnScores[c] = scores[c];
  shared.scoresKnown = true;
  shared.redrawNeeded = true;
}

void PostAnswer(uint32_t serial, int32_t column) {
  auto* answer = new EngineAnswer{serial, column};
  if (!PostUserEvent(column, answer)) ReleaseEngineAnswer(answer);
}

void RunRequest(std::unique_ptr<EngineRequest> request) {
  WorkerShared& shared = *request->shared;
  bool move = request->kind == ChooseMoveRequest;
  WorkerEnd end{shared, move ? request->serial : 0};
  auto current = [&] { return shared.currentRequest.load() == request->serial; };
  LowerThisThreadPriority(request->kind == BackgroundEvaluateRequest ? kBackgroundNiceness
                                                                     : kMoveNiceness);
  // An older request still in the engine gives way to a current one; a stale request never
  // stops the engine, which may be serving the current one.
  std::unique_lock lock(requestMutex, std::defer_lock);
  while (!lock.try_lock()) {
    if (!current()) return;
    uint32_t running = inEngine.load();
    if (running != 0 && running != request->serial) CancelEngine();
    std::this_thread::sleep_for(kRetryPause);
  }
  for (int attempt = 0; attempt < (move ? kMoveAttempts : 1); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kRetryPause);
    if (!current() || engine.unloading.load()) return;
    SetValueTarget(request->shared);
    if (!RegisterColumnValueCallback(OnColumnValue)) return;
    shared.ClearColumnValues();
    inEngine = request->serial;
    int32_t result = CallEngine(move ? &EngineLibrary::chooseMoveFn : &EngineLibrary::evaluateFn,
                                request->moves);
    // With values shown, how soon each column wins or loses follows the values, from an engine
    // that has exact scores.
    if (!move && current() && shared.showHints.load()) AskForScores(*request);
    inEngine = 0;
    if (result != -1) {
      if (move) PostAnswer(request->serial, result);
      return;
    }
  }
}

void PostReviewAnswerOf(const ReviewAnswer& answer) {
  auto* posted = new ReviewAnswer(answer);
  if (!PostReviewAnswer(posted)) delete posted;
}

// A review request waits its turn: the game's own requests go first and are never stopped by it.
void RunReviewRequest(std::unique_ptr<ReviewRequest> request) {
  WorkerShared& shared = *request->shared;
  struct End {
    ~End() { engine.callsInFlight.fetch_sub(1); }
  } end;
  auto wanted = [&] { return shared.currentRequest.load() == request->serial; };
  // Someone waits for the review: it runs as the computer's move does.
  LowerThisThreadPriority(kMoveNiceness);
  ReviewAnswer answer;
  answer.serial = request->serial;
  answer.index = request->index;
  {
    std::unique_lock lock(requestMutex, std::defer_lock);
    while (!lock.try_lock()) {
      if (!wanted()) return;
      std::this_thread::sleep_for(kRetryPause);
    }
    if (!wanted() || engine.unloading.load()) return;
    inEngine = request->serial;
    if (request->scores) {
      int32_t scores[kColumns] = {};
      auto deadline =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(kReviewScoreBudgetMs);
      StopEngineWhen([&] { return !wanted() || std::chrono::steady_clock::now() > deadline; },
                     [&] { answer.ok = answer.scored = CallScoreColumns(request->moves, scores); });
      std::copy(scores, scores + kColumns, answer.columns);
    } else {
      SetValueTarget(request->shared);
      shared.ClearColumnValues();
      // Evaluate answers through the callback alone: the values are complete or they are not.
      if (RegisterColumnValueCallback(OnColumnValue)) {
        // Evaluate goes on to the replies once the seven values are known; the review needs no
        // more.
        StopEngineWhen(
            [&] {
              return !wanted() ||
                     std::all_of(std::begin(shared.columnValues), std::end(shared.columnValues),
                                 [](const auto& value) { return value.load() != 0; });
            },
            [&] { CallEngine(&EngineLibrary::evaluateFn, request->moves); });
        answer.ok = true;
        for (int c = 0; c < kColumns; ++c) {
          answer.columns[c] = shared.columnValues[c].load();
          if (answer.columns[c] == 0) answer.ok = false;  // a column the engine did not report
        }
      }
    }
    inEngine = 0;
  }
  if (wanted()) PostReviewAnswerOf(answer);
}

}  // namespace

bool StartReviewRequest(const ReviewRequest& request) {
  if (!engine.module.load() || !request.shared) return false;
  auto owned = std::make_unique<ReviewRequest>(request);
  engine.callsInFlight.fetch_add(1);
  try {
    std::thread(RunReviewRequest, std::move(owned)).detach();
  } catch (const std::system_error&) {
    engine.callsInFlight.fetch_sub(1);
    return false;
  }
  return true;
}

void ReleaseReviewAnswer(void* answer) {
  delete static_cast<ReviewAnswer*>(answer);
}

bool StartEngineRequest(const EngineRequest& request) {
  // Without a library the worker would end at once: no thread for nothing.
  if (!engine.module.load() || !request.shared) return false;
  auto owned = std::make_unique<EngineRequest>(request);
  // The worker counts as a call in flight from here until it ends: the engine shows as busy
  // at once, and unloading at quit also waits for the worker's last touches of shared state
  // (column values, the event queue) before the process ends.
  engine.callsInFlight.fetch_add(1);
  if (request.kind == ChooseMoveRequest) request.shared->runningMoveRequest = request.serial;
  try {
    std::thread(RunRequest, std::move(owned)).detach();
  } catch (const std::system_error&) {
    uint32_t expected = request.serial;
    request.shared->runningMoveRequest.compare_exchange_strong(expected, 0);
    engine.callsInFlight.fetch_sub(1);
    return false;
  }
  return true;
}

void OnColumnValue(int32_t column, int32_t value) {
  if (column < 1 || column > kColumns) return;
  std::shared_ptr<WorkerShared> target;
  {
    std::lock_guard lock(valueTargetMutex);
    target = valueTarget;
  }
  if (!target) return;
  int32_t empty = 0;
  if (!target->columnValues[column - 1].compare_exchange_strong(empty, value)) return;
  // With hints off the value is kept but not drawn, so it causes no frame.
  if (target->showHints.load()) target->redrawNeeded = true;
}

void ReleaseEngineAnswer(void* answer) {
  delete static_cast<EngineAnswer*>(answer);
}

}  // namespace tavik
