// The request gate over RequestCount and IdleEvent.
#include "engine/library/request_gate.h"

#include <mutex>

#include "engine/library/state.h"

namespace zentu {

namespace {

// Orders the idle event's changes with the count's transitions: without it, a refused attempt
// that backs out last could bring the count to 0 and leave IdleEvent reset (Cancel would wait
// for ever), and a request leaving could set IdleEvent after the next one had already entered.
std::mutex TransitionMutex;

void DecrementAndSignalIdle() {
  std::lock_guard lock(TransitionMutex);
  if (RequestCount.fetch_sub(1) - 1 == 0) IdleEvent().Set();
}

}  // namespace

bool TryEnterGate() {
  if (RequestCount.fetch_add(1) + 1 == 1) {
    std::lock_guard lock(TransitionMutex);
    IdleEvent().Reset();
    return true;
  }
  DecrementAndSignalIdle();
  return false;
}

void LeaveGate() {
  DecrementAndSignalIdle();
}

void StopRunningRequest() {
  CancelRequested.store(true);
  AbortSearch.store(true);
  IdleEvent().Wait();
  CancelRequested.store(false);
  AbortSearch.store(false);
}

}  // namespace zentu
