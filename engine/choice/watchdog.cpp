// The watchdog thread on pthreads, with its own 4 MiB stack.
#include "engine/choice/watchdog.h"

#include <atomic>
#include <cerrno>
#include <system_error>

namespace zentu {

namespace {
// Bounds a search with a second thread: the constructor starts it, Body sleeps for at most the
// time limit, and the destructor sets searchEnded_ under mutex_, wakes the thread and joins it. If
// the limit passes first, Body calls Abort on the context and the thread ends.
std::atomic<int64_t> TimeoutMs{kWatchdogTimeout.count()};
}  // namespace

std::chrono::milliseconds WatchdogTimeout() {
  return std::chrono::milliseconds(TimeoutMs.load());
}

void SetWatchdogTimeout(std::chrono::milliseconds timeout) {
  TimeoutMs.store(timeout.count());
}

void* SearchWatchdog::Body(void* self) {
  auto& watchdog = *static_cast<SearchWatchdog*>(self);
  std::unique_lock lock(watchdog.mutex_);
  // The predicate is tested before the first sleep, so a search that ended before this thread took
  // the lock is still noticed, and a spurious wake-up does not count as its end.
  if (!watchdog.ended_.wait_for(lock, WatchdogTimeout(), [&] { return watchdog.searchEnded_; })) {
    watchdog.context_.Abort();
  }
  return nullptr;
}

SearchWatchdog::SearchWatchdog(const TRequestContext& context) : context_(context) {
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstacksize(&attributes, kWatchdogStackBytes);
    if (error == 0) error = pthread_create(&thread_, &attributes, &Body, this);
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) throw std::system_error(error, std::generic_category(), "watchdog thread");
}

SearchWatchdog::~SearchWatchdog() {
  {
    std::lock_guard lock(mutex_);
    searchEnded_ = true;
  }
  ended_.notify_all();
  pthread_join(thread_, nullptr);
}

}  // namespace zentu
