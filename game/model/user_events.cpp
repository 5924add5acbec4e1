// Registering the game's event types and posting its events into the windowing library's queue.
#include "model/user_events.h"

#include <SDL.h>

#include "bridge/engine_requests.h"

namespace tavik {
namespace {

// Reserves the event types in one block, and posts and drains events of those types. UserEvents
// runs the registration at its first use, and the other functions get their types through it. A
// type of 0 means the registration failed, so the functions for review answers and wake-ups test
// for it first.
UserEventTypes Register() {
  UserEventTypes types;
  // One block: consecutive types, none of them handed out to anyone else.
  uint32_t first = SDL_RegisterEvents(5);
  if (first == static_cast<uint32_t>(-1)) {
    types.game = SDL_USEREVENT;
    return types;
  }
  types.game = first;
  types.fileDialogAnswer = first + 1;
  types.raiseWindow = first + 2;
  types.wake = first + 3;
  types.reviewAnswer = first + 4;
  return types;
}

}  // namespace

const UserEventTypes& UserEvents() {
  // A local static is initialised once even when several threads arrive together, so they all see
  // the same types.
  static const UserEventTypes types = Register();
  return types;
}

bool PostUserEvent(int32_t code, void* data) {
  SDL_Event event{};
  event.type = UserEvents().game;
  event.user.code = code;
  event.user.data1 = data;
  // SDL returns 1 only when the event was queued; 0 (filtered out) and a negative error both count
  // as refused.
  return SDL_PushEvent(&event) == 1;
}

bool PostReviewAnswer(void* answer) {
  if (UserEvents().reviewAnswer == 0) return false;
  SDL_Event event{};
  event.type = UserEvents().reviewAnswer;
  event.user.data1 = answer;
  return SDL_PushEvent(&event) == 1;
}

void PostWakeEvent() {
  if (UserEvents().wake == 0) return;
  SDL_Event event{};
  event.type = UserEvents().wake;
  SDL_PushEvent(&event);
}

void DropQueuedEngineAnswers() {
  SDL_Event events[16];
  int count;
  uint32_t type = UserEvents().game;
  // Takes up to 16 events at a time until none is left: 20 queued answers go as 16 and then 4. An
  // error is negative and ends the loop too.
  while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, type, type)) > 0) {
    for (int i = 0; i < count; ++i) ReleaseEngineAnswer(events[i].user.data1);
  }
  type = UserEvents().reviewAnswer;
  while (type != 0 && (count = SDL_PeepEvents(events, 16, SDL_GETEVENT, type, type)) > 0) {
    for (int i = 0; i < count; ++i) ReleaseReviewAnswer(events[i].user.data1);
  }
}

}  // namespace tavik
