// The condition the searches raise when they find the abort flag set, and the check that turns a
// cancel into it where a search ended quietly.
#pragma once

#include <stdexcept>

#include "engine/library_state.h"

namespace zentu {

class SearchAborted : public std::runtime_error {
 public:
  SearchAborted() : std::runtime_error("Operation aborted") {}
};

// Raises SearchAborted while Cancel waits for the request.
inline void ThrowIfCancelled() {
  if (CancelEvent().IsSet()) throw SearchAborted();
}

}  // namespace zentu
