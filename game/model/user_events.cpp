// Posting the game's own events into the windowing library's queue.
#include "model/user_events.h"

#include <SDL.h>

#include "bridge/engine_requests.h"

namespace tavik {

bool PostUserEvent(int32_t code, void* data) {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = code;
  event.user.data1 = data;
  return SDL_PushEvent(&event) == 1;
}

void DropQueuedEngineAnswers() {
  SDL_Event events[16];
  int count;
  while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT)) > 0) {
    for (int i = 0; i < count; ++i) ReleaseRequestCopy(events[i].user.data1);
  }
}

}  // namespace tavik
