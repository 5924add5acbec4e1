// The CPU time a thread has spent: lets a test wait until a request is well into its search, a
// condition that a loaded machine only delays, where a fixed sleep may end too early.
#pragma once

#include <pthread.h>
#include <time.h>

#include <chrono>

namespace zentu {

// Zero when the thread's clock cannot be read (the thread has ended).
inline std::chrono::nanoseconds CpuTimeOf(pthread_t thread) {
  clockid_t clock;
  timespec spent{};
  if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &spent) != 0) return {};
  return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

}  // namespace zentu
