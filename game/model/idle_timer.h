// The idle timer: after 30 seconds without a key or button press it posts IdleTimeout, and the
// game may start its demonstration. The callback runs on the windowing library's timer thread
// and only posts the event.
#pragma once

#include <cstdint>

namespace tavik {

constexpr uint32_t kIdleTimeoutMs = 30000;

// Stops the timer if it runs and starts it anew.
void RestartIdleTimer();

void StopIdleTimer();

bool IdleTimerRunning();

// Tests only: the interval of the next RestartIdleTimer; 0 restores kIdleTimeoutMs.
void SetIdleIntervalForTesting(uint32_t milliseconds);

}  // namespace tavik
