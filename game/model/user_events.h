// The game's own events, all of type SDL_USEREVENT with a code: 1 to 7 an engine's move answer
// (the first pointer carries the request's copy of the move string), and the codes below.
#pragma once

#include <cstdint>

namespace tavik {

enum UserEventCode : int32_t {
  ComputerDiscLanded = -2,
  HumanDiscLanded = -3,
  IdleTimeout = -4,
};

// Posts an event of the game from any thread; false when the queue refused it (then `data` is
// still the caller's).
bool PostUserEvent(int32_t code, void* data = nullptr);

// Releases the copies of the engine answers still queued (the program is ending).
void DropQueuedEngineAnswers();

}  // namespace tavik
