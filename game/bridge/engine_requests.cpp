// The worker body of an engine request. The early check whether the position is still the one
// the request was started for compares the record's position counter (atomic, increased by the
// main thread on every change of the moves) with the value it had at the start: no lock, and
// the worker never reads the move string that the main thread writes. The decisive comparison
// is made on the main thread when the answer arrives.
#include "bridge/engine_requests.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <system_error>
#include <thread>

#include "bridge/engine_library.h"
#include "model/game_record.h"
#include "model/redraw.h"
#include "model/thinking.h"
#include "model/user_events.h"

namespace tavik {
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

// Ends a worker: its count in callsInFlight goes, hint bars that showed the engine at work are
// drawn again, and a move request's thinking mark goes.
struct WorkerEnd {
  uint32_t thinkingToken;
  ~WorkerEnd() {
    if (thinkingToken) EndThinking(thinkingToken);
    if (gameRecord.showHints.load()) redrawNeeded = true;
    engine.callsInFlight.fetch_sub(1);  // the last touch: quitting may end the process now
  }
};

void RunRequest(RequestKind kind, char* copy, uint32_t startedAt, uint32_t thinkingToken) {
  WorkerEnd end{thinkingToken};
  LowerThisThreadPriority(kind == BackgroundEvaluateRequest ? kBackgroundNiceness : kMoveNiceness);
  CancelEngine();
  if (!RegisterColumnValueCallback(OnColumnValue) || positionCounter.load() != startedAt) {
    ReleaseRequestCopy(copy);
    return;
  }
  ClearColumnValues();
  int32_t result = CallEngine(
      kind == ChooseMoveRequest ? &EngineLibrary::chooseMoveFn : &EngineLibrary::evaluateFn, copy);
  if (result == -1 || !PostUserEvent(result, copy)) ReleaseRequestCopy(copy);
}

}  // namespace

void StartEngineRequest(RequestKind kind) {
  // Without a library the worker would end at once: no thread for nothing.
  if (!engine.module.load()) return;
  char* copy = new char[kMaxMoves + 1];
  std::memcpy(copy, gameRecord.moves, kMaxMoves + 1);
  uint32_t startedAt = positionCounter.load();
  // The worker counts as a call in flight from here until it ends: the engine shows as busy
  // at once, and unloading at quit also waits for the worker's last touches of shared state
  // (column values, the event queue) before the process ends.
  engine.callsInFlight.fetch_add(1);
  uint32_t thinkingToken = kind == ChooseMoveRequest
                               ? BeginThinking(static_cast<uint32_t>(gameRecord.currentPlayer))
                               : 0;
  try {
    std::thread(RunRequest, kind, copy, startedAt, thinkingToken).detach();
  } catch (const std::system_error&) {
    if (thinkingToken) EndThinking(thinkingToken);
    engine.callsInFlight.fetch_sub(1);
    ReleaseRequestCopy(copy);
  }
}

void OnColumnValue(int32_t column, int32_t value) {
  if (column < 1 || column > kColumns) return;
  int32_t empty = 0;
  if (!gameRecord.columnValues[column - 1].compare_exchange_strong(empty, value)) return;
  // With hints off the value is kept but not drawn, so it causes no frame.
  if (gameRecord.showHints.load()) redrawNeeded = true;
}

void ReleaseRequestCopy(void* copy) {
  delete[] static_cast<char*>(copy);
}

}  // namespace tavik
