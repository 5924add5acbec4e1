// A stand-in engine library that makes one order of events certain: its first Cancel, when no
// call is in the engine, waits until a ChooseMove has entered and then stops it. A request that
// stops the engine before it knows whether it is still wanted loses the move of a newer one
// here every time. ChooseMove answers column 4 after 300 ms unless stopped; Evaluate runs as
// long unless stopped; a call while another runs is refused as busy. Built only for the tests.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace std::chrono_literals;

std::mutex mutex;
std::condition_variable changed;
bool inCall = false;
bool moveEntered = false;
bool stopRequested = false;
int cancels = 0;

int32_t Run(bool move) {
  std::unique_lock lock(mutex);
  if (inCall) return -1;
  inCall = true;
  moveEntered = moveEntered || move;
  stopRequested = false;
  changed.notify_all();
  bool stopped = changed.wait_for(lock, 300ms, [] { return stopRequested; });
  inCall = false;
  stopRequested = false;
  changed.notify_all();
  return move && !stopped ? 4 : -1;
}

}  // namespace

EXPORT int32_t ChooseMove(const char*) {
  return Run(true);
}
EXPORT int32_t Evaluate(const char*) {
  return Run(false);
}
EXPORT uint8_t Cancel() {
  std::unique_lock lock(mutex);
  if (++cancels == 1 && !inCall) changed.wait_for(lock, 2s, [] { return moveEntered; });
  if (!inCall) return 1;
  stopRequested = true;
  changed.notify_all();
  changed.wait_for(lock, 2s, [] { return !inCall; });
  return 1;
}
EXPORT int32_t IsBusy() {
  std::lock_guard lock(mutex);
  return inCall ? 1 : 0;
}
EXPORT void RegisterEvaluationCallback(void (*)(int32_t, int32_t)) {}
