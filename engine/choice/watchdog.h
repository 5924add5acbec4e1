// The search watchdog: a second thread that sleeps while a search in a position of known outcome
// runs, and raises the abort flag when the search is still running at the end of the time limit.
#pragma once

#include <pthread.h>

#include <chrono>

#include "engine/manual_reset_event.h"

namespace zentu {

inline constexpr std::chrono::milliseconds kWatchdogTimeout{36000};
inline constexpr size_t kWatchdogStackBytes = 4 * 1024 * 1024;

// Signalled by the request thread when its search has ended; not signalled at load.
ManualResetEvent& WatchdogEvent();

// The time limit; only tests change it, to see the watchdog fire without waiting 36 s.
std::chrono::milliseconds WatchdogTimeout();
void SetWatchdogTimeout(std::chrono::milliseconds timeout);

// Starts the watchdog thread on construction; on destruction (also while an exception unwinds)
// signals the event and joins the thread, so no watchdog outlives its search.
class SearchWatchdog {
 public:
  SearchWatchdog();
  ~SearchWatchdog();
  SearchWatchdog(const SearchWatchdog&) = delete;
  SearchWatchdog& operator=(const SearchWatchdog&) = delete;

 private:
  pthread_t thread_;
};

}  // namespace zentu
