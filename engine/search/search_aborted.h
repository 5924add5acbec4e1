// The condition the searches raise when they find the request's abort flag set.
#pragma once

#include <stdexcept>

namespace zentu {

class SearchAborted : public std::runtime_error {
 public:
  SearchAborted() : std::runtime_error("Operation aborted") {}
};

}  // namespace zentu
