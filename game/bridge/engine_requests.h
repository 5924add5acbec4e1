// Engine requests on worker threads. Each request runs on a detached thread of its own with a
// copy of the record's move string; column values arrive through OnColumnValue while it runs,
// and a move answer reaches the main thread as an SDL_USEREVENT carrying the copy.
#pragma once

#include <cstdint>

namespace tavik {

enum RequestKind { ChooseMoveRequest, EvaluateRequest, BackgroundEvaluateRequest };

// Starts a request for the record's current moves; the caller does not wait. When no thread
// can be made the request is simply not made.
void StartEngineRequest(RequestKind kind);

// The engine's column-value callback: keeps the first value reported for each column since the
// values were last cleared.
void OnColumnValue(int32_t column, int32_t value);

// Releases the move-string copy that an engine answer carries.
void ReleaseRequestCopy(void* copy);

}  // namespace tavik
