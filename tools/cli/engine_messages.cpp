// Catching the engine's standard-error lines around a request.
#include "engine_messages.h"

#include <unistd.h>

#include <cstring>

namespace cli {

// Points the standard-error descriptor at a temporary file for the length of a request, then
// replays the file line by line. Each Catch needs its Release before the next one.
EngineMessages::EngineMessages() : file_(std::tmpfile()) {}

EngineMessages::~EngineMessages() {
  if (file_ != nullptr) std::fclose(file_);
}

void EngineMessages::Catch() {
  if (file_ == nullptr) return;
  std::fflush(stderr);
  savedError_ = dup(STDERR_FILENO);
  if (savedError_ >= 0) dup2(fileno(file_), STDERR_FILENO);
}

void EngineMessages::Release(bool cancelledOnPurpose) {
  // Nothing was redirected if the temporary file or the duplicate descriptor could not be made.
  if (savedError_ < 0) return;
  std::fflush(stderr);
  dup2(savedError_, STDERR_FILENO);
  close(savedError_);
  savedError_ = -1;
  std::rewind(file_);
  char line[1024];
  while (std::fgets(line, sizeof(line), file_) != nullptr) {
    if (cancelledOnPurpose && std::strcmp(line, "Operation aborted\n") == 0) continue;
    std::fputs(line, stderr);
  }
  // Empty the file for the next request.
  std::fflush(file_);
  if (ftruncate(fileno(file_), 0) != 0) std::fprintf(stderr, "zentu-cli: cannot reuse a file\n");
  // The descriptor made by dup2 shares this file's offset. Without going back to the start, the
  // next request's lines would follow a gap of zero bytes.
  std::rewind(file_);
}

}  // namespace cli
