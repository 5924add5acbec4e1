// A manual-reset event: stays signalled from Set until Reset, and releases every waiter meanwhile.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zentu {

class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool signalled = false) : signalled_(signalled) {}
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  void Set();
  void Reset();
  bool IsSet() const;
  void Wait();
  // True when the event was signalled within the time-out.
  bool WaitFor(std::chrono::milliseconds timeout);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_;
  // Counts the Sets: a waiter that was waiting when one happened returns, even when a Reset
  // came before it could run again.
  unsigned long long sets_ = 0;
};

}  // namespace zentu
