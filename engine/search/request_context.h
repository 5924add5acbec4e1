// What a request hands down to the searches and the move choice: the flags that stop it, where its
// column values go and its random numbers. The library owns that state and fills the context; the
// layers below read it through here and never reach up for it.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/search/search_aborted.h"

namespace zentu {

// Receives (column 1 to 7, value in the exported convention).
using TEvaluationCallback = void (*)(int32_t column, int32_t value);

struct TRequestContext {
  // Raised by a cancel and by the watchdog; every search loop polls it.
  std::atomic<bool>* abort = nullptr;
  // Set while a cancel waits for the request: the request ends, not only its search.
  const std::atomic<bool>* cancelled = nullptr;
  // Where the column values go; holds null while reporting is off.
  const std::atomic<TEvaluationCallback>* callback = nullptr;
  // Uniform 32-bit numbers, for picking among equal moves.
  uint32_t (*random)() = nullptr;

  bool Aborted() const { return abort->load(std::memory_order_relaxed); }
  void Abort() const { abort->store(true); }
  bool Cancelled() const { return cancelled->load(); }
  // Turns a cancel into SearchAborted where a search ended quietly.
  void ThrowIfCancelled() const {
    if (Cancelled()) throw SearchAborted();
  }
  TEvaluationCallback Callback() const { return callback->load(); }
};

}  // namespace zentu
