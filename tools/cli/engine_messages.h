// The engine writes the message of every exception that ends a request to standard error, also
// "Operation aborted" when a request is cancelled. While a request runs, its messages are caught
// in a temporary file; afterwards they are passed on, without the abort message of a cancel that
// this program asked for itself.
#pragma once

#include <cstdio>

namespace cli {

class EngineMessages {
 public:
  EngineMessages();
  ~EngineMessages();
  EngineMessages(const EngineMessages&) = delete;
  EngineMessages& operator=(const EngineMessages&) = delete;

  // From here until Release, standard error goes to the temporary file.
  void Catch();
  // Restores standard error and copies the caught lines to it, dropping "Operation aborted" when
  // the request was cancelled on purpose.
  void Release(bool cancelledOnPurpose);

 private:
  std::FILE* file_;
  int savedError_ = -1;
};

}  // namespace cli
