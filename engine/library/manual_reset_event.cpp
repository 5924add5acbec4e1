// Manual-reset event on a mutex and a condition variable.
#include "engine/library/manual_reset_event.h"

namespace zentu {

// Keeps a flag and a count of Sets under one mutex. A waiter returns once the flag is up or the
// count has moved since it began, so a Reset right after Set cannot strand it.
void ManualResetEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    ++sets_;
  }
  changed_.notify_all();
}

void ManualResetEvent::Reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

bool ManualResetEvent::IsSet() const {
  std::lock_guard lock(mutex_);
  return signalled_;
}

void ManualResetEvent::Wait() {
  std::unique_lock lock(mutex_);
  // Read under the lock that the wait releases, so no Set slips in between.
  const unsigned long long seen = sets_;
  changed_.wait(lock, [&] { return signalled_ || sets_ != seen; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  const unsigned long long seen = sets_;
  return changed_.wait_for(lock, timeout, [&] { return signalled_ || sets_ != seen; });
}

}  // namespace zentu
