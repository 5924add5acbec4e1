// State that lives as long as the loaded library: the request count, the idle event, the abort
// and cancel flags, the evaluation callback, and the request context that hands them down.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/library/manual_reset_event.h"
#include "engine/search/request_context.h"

namespace zentu {

// Requests inside the gate: 0 or 1, briefly 2 while a refused attempt backs out.
extern std::atomic<int32_t> RequestCount;
// Polled by every search loop; raised by Cancel and the watchdog, lowered only by Cancel.
extern std::atomic<bool> AbortSearch;
// Set while Cancel waits for the running request to end.
extern std::atomic<bool> CancelRequested;
extern std::atomic<TEvaluationCallback> EvaluationCallback;

// Signalled while no request runs.
ManualResetEvent& IdleEvent();

// The context every request runs with: the flags and callback above and the library's random
// generator.
const TRequestContext& RequestContext();

}  // namespace zentu
