// Library-wide request state.
#include "engine/library_state.h"

namespace zentu {

std::atomic<int32_t> RequestCount{0};
std::atomic<bool> AbortSearch{false};
std::atomic<TEvaluationCallback> EvaluationCallback{nullptr};

// Built on first use, so that they exist whatever order the library's initialisers run in.
ManualResetEvent& IdleEvent() {
  static ManualResetEvent event(true);
  return event;
}

ManualResetEvent& CancelEvent() {
  static ManualResetEvent event(false);
  return event;
}

}  // namespace zentu
