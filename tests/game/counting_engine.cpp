// A stand-in engine library that counts what reaches it, so that the order of requests can be
// checked exactly: every ChooseMove and Evaluate call is logged with its move string, and every
// Cancel counted. Evaluate runs until a Cancel stops it; ChooseMove answers column 4 at once. While
// the test holds the engine, a running call ends only when released, and Cancel waits for it, as
// a search that takes a while to stop. Built only for the tests.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace std::chrono_literals;

std::mutex mutex;
std::condition_variable changed;
std::string callLog;  // "E44 C443": the calls in order, E for Evaluate, C for ChooseMove
int32_t cancels = 0;
bool inCall = false;
bool stopRequested = false;
bool held = false;

int32_t Run(char kind, const char* moves) {
  std::unique_lock lock(mutex);
  if (inCall) return -1;
  inCall = true;
  stopRequested = false;
  if (!callLog.empty()) callLog += ' ';
  callLog += kind;
  callLog += moves;
  changed.notify_all();
  // Nothing waits forever: a test that forgets to release fails instead of hanging.
  changed.wait_for(lock, 30s, [kind] { return !held && (kind == 'C' || stopRequested); });
  const bool stopped = stopRequested;
  inCall = false;
  stopRequested = false;
  changed.notify_all();
  return kind == 'C' && !stopped ? 4 : -1;
}

}  // namespace

EXPORT int32_t ChooseMove(const char* moves) {
  return Run('C', moves);
}
EXPORT int32_t Evaluate(const char* moves) {
  return Run('E', moves);
}
EXPORT uint8_t Cancel() {
  std::unique_lock lock(mutex);
  ++cancels;
  changed.notify_all();
  if (!inCall) return 1;
  stopRequested = true;
  changed.notify_all();
  changed.wait_for(lock, 30s, [] { return !inCall; });
  return 1;
}
EXPORT int32_t IsBusy() {
  std::lock_guard lock(mutex);
  return inCall ? 1 : 0;
}
EXPORT void RegisterEvaluationCallback(void (*)(int32_t, int32_t)) {}

// For the tests: the log so far (copied into `out`, cut at `size`), the number of Cancels, and
// holding or releasing the running call.
EXPORT void StandInCallLog(char* out, int32_t size) {
  std::lock_guard lock(mutex);
  std::strncpy(out, callLog.c_str(), static_cast<size_t>(size) - 1);
  out[size - 1] = '\0';
}
EXPORT int32_t StandInCancels() {
  std::lock_guard lock(mutex);
  return cancels;
}
EXPORT void StandInHold(int32_t hold) {
  std::lock_guard lock(mutex);
  held = hold != 0;
  changed.notify_all();
}
EXPORT void StandInReset() {
  std::lock_guard lock(mutex);
  callLog.clear();
  cancels = 0;
  held = false;
  changed.notify_all();
}
