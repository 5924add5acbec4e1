// The game's own event types, registered together once at start-up so that no two meanings
// share a type: the engine's move answers, the answer of a file dialog, a later copy's request
// to raise the window, and a bare wake-up of the main loop. An engine answer's code is its
// column, 1 to 7, and its first pointer carries the EngineAnswer.
#pragma once

#include <cstdint>

namespace tavik {

struct UserEventTypes {
  uint32_t game = 0;  // SDL_USEREVENT, the first type registered in the process
  uint32_t fileDialogAnswer = 0;
  uint32_t raiseWindow = 0;
  uint32_t wake = 0;
  uint32_t reviewAnswer = 0;  // its first pointer carries a ReviewAnswer
};

// The types, registered at the first call (from any thread); start-up calls it before anything
// can post an event. Should the windowing library refuse the registration, the game's events
// keep SDL_USEREVENT and the others are 0: nothing of those kinds is ever posted.
const UserEventTypes& UserEvents();

// Posts an engine answer from any thread; false when the queue refused it (then `data` is
// still the caller's).
bool PostUserEvent(int32_t code, void* data = nullptr);

// Posts a review answer from any thread; false when the queue refused it (or the type could not
// be registered): then `answer` is still the caller's.
bool PostReviewAnswer(void* answer);

// Wakes the main loop from its wait for events (any thread).
void PostWakeEvent();

// Releases the engine answers still queued (the program is ending).
void DropQueuedEngineAnswers();

}  // namespace tavik
