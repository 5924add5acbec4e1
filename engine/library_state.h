// State that lives as long as the loaded library: the request count, the events, the abort flag
// and the evaluation callback.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/manual_reset_event.h"

namespace zentu {

using TEvaluationCallback = void (*)(int32_t column, int32_t value);

// Requests inside the gate: 0 or 1, briefly 2 while a refused attempt backs out.
extern std::atomic<int32_t> RequestCount;
// Polled by every search loop; raised by Cancel and the watchdog, lowered only by Cancel.
extern std::atomic<bool> AbortSearch;
extern std::atomic<TEvaluationCallback> EvaluationCallback;

// Signalled while no request runs.
ManualResetEvent& IdleEvent();
// Set while Cancel waits for the running request to end.
ManualResetEvent& CancelEvent();

}  // namespace zentu
