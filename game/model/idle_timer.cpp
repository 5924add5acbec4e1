// The idle timer on the windowing library's timers.
#include "model/idle_timer.h"

#include <SDL.h>

#include "model/user_events.h"

namespace tavik {
namespace {

SDL_TimerID idleTimer = 0;
uint32_t idleInterval = kIdleTimeoutMs;

// Returning the interval keeps the timer repeating; returning 0 would end it after one event.
uint32_t OnIdleTimer(uint32_t interval, void*) {
  PostUserEvent(IdleTimeout);
  return interval;
}

}  // namespace

void RestartIdleTimer() {
  // Without this the old timer would keep firing, and its id, overwritten below, could no longer
  // be used to remove it.
  StopIdleTimer();
  idleTimer = SDL_AddTimer(idleInterval, OnIdleTimer, nullptr);
}

void StopIdleTimer() {
  if (idleTimer != 0) SDL_RemoveTimer(idleTimer);
  idleTimer = 0;
}

bool IdleTimerRunning() {
  return idleTimer != 0;
}

void SetIdleIntervalForTesting(uint32_t milliseconds) {
  idleInterval = milliseconds != 0 ? milliseconds : kIdleTimeoutMs;
}

}  // namespace tavik
