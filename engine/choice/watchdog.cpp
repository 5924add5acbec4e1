// The watchdog thread on pthreads, with its own 4 MiB stack.
#include "engine/choice/watchdog.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/library_state.h"

namespace zentu {

namespace {

std::atomic<int64_t> TimeoutMs{kWatchdogTimeout.count()};

void* WatchdogBody(void*) {
  if (!WatchdogEvent().WaitFor(WatchdogTimeout())) AbortSearch.store(true);
  return nullptr;
}

}  // namespace

ManualResetEvent& WatchdogEvent() {
  static ManualResetEvent event(false);
  return event;
}

std::chrono::milliseconds WatchdogTimeout() {
  return std::chrono::milliseconds(TimeoutMs.load());
}

void SetWatchdogTimeout(std::chrono::milliseconds timeout) {
  TimeoutMs.store(timeout.count());
}

SearchWatchdog::SearchWatchdog() {
  WatchdogEvent().Reset();
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstacksize(&attributes, kWatchdogStackBytes);
    if (error == 0) error = pthread_create(&thread_, &attributes, &WatchdogBody, nullptr);
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) throw std::system_error(error, std::generic_category(), "watchdog thread");
}

SearchWatchdog::~SearchWatchdog() {
  WatchdogEvent().Set();
  pthread_join(thread_, nullptr);
}

}  // namespace zentu
