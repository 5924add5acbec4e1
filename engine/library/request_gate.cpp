// The request gate over RequestCount and IdleEvent.
#include "engine/library/request_gate.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/library/state.h"

namespace zentu {

namespace {

// Orders the idle event's changes with the count's transitions: without it, a refused attempt
// that backs out last could bring the count to 0 and leave IdleEvent reset (Cancel would wait
// for ever), and a request leaving could set IdleEvent after the next one had already entered.
std::mutex TransitionMutex;

// The thread of the request inside the gate; no thread outside a request.
std::atomic<std::thread::id> RequestThread{};

void DecrementAndSignalIdle() {
  std::lock_guard lock(TransitionMutex);
  if (RequestCount.fetch_sub(1) - 1 == 0) IdleEvent().Set();
}

}  // namespace

bool TryEnterGate() {
  if (RequestCount.fetch_add(1) + 1 == 1) {
    std::lock_guard lock(TransitionMutex);
    IdleEvent().Reset();
    RequestThread.store(std::this_thread::get_id());
    return true;
  }
  DecrementAndSignalIdle();
  return false;
}

void LeaveGate() {
  RequestThread.store(std::thread::id{});
  DecrementAndSignalIdle();
}

bool OnRequestThread() {
  return RequestThread.load() == std::this_thread::get_id();
}

void StopRunningRequest() {
  CancelRequested.store(true);
  AbortSearch.store(true);
  IdleEvent().Wait();
  CancelRequested.store(false);
  AbortSearch.store(false);
}

}  // namespace zentu
