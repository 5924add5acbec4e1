// Library-wide request state.
#include "engine/library/state.h"

#include "engine/library/random_generator.h"

namespace zentu {

std::atomic<int32_t> RequestCount{0};
std::atomic<bool> AbortSearch{false};
std::atomic<bool> CancelRequested{false};
std::atomic<TEvaluationCallback> EvaluationCallback{nullptr};

// Built on first use, so that it exists whatever order the library's initialisers run in.
ManualResetEvent& IdleEvent() {
  static ManualResetEvent event(true);
  return event;
}

const TRequestContext& RequestContext() {
  static const TRequestContext context{&AbortSearch, &CancelRequested, &EvaluationCallback,
                                       &NextUInt32};
  return context;
}

}  // namespace zentu
