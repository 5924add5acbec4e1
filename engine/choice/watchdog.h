// The search watchdog: a second thread that sleeps while a search in a position of known outcome
// runs, and raises the request's abort flag when the search is still running at the end of the
// time limit.
#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/search/request_context.h"

namespace zentu {

inline constexpr std::chrono::milliseconds kWatchdogTimeout{36000};
inline constexpr size_t kWatchdogStackBytes = 4 * 1024 * 1024;

// The time limit; only tests change it, to see the watchdog fire without waiting 36 s.
std::chrono::milliseconds WatchdogTimeout();
void SetWatchdogTimeout(std::chrono::milliseconds timeout);

// Starts the watchdog thread on construction; on destruction (also while an exception unwinds)
// wakes and joins it, so no watchdog outlives its search.
class SearchWatchdog {
 public:
  explicit SearchWatchdog(const TRequestContext& context);
  ~SearchWatchdog();
  SearchWatchdog(const SearchWatchdog&) = delete;
  SearchWatchdog& operator=(const SearchWatchdog&) = delete;

 private:
  static void* Body(void* self);

  const TRequestContext& context_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool searchEnded_ = false;
  pthread_t thread_;
};

}  // namespace zentu
