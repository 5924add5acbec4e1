// The hold: the stopped clock, the idle timer and the kept events.
#include "model/game_hold.h"

#include <utility>
#include <vector>

#include "bridge/engine_requests.h"
#include "model/game_flow.h"
#include "model/game_record.h"
#include "model/idle_timer.h"
#include "model/redraw.h"
#include "model/ticks.h"
#include "model/user_events.h"

namespace tavik {
namespace {

struct KeptEvent {
  int32_t code;
  void* data;
};

bool held = false;
bool idleTimerWasRunning = false;
uint32_t positionAtHold = 0;
std::vector<KeptEvent> kept;

void Release() {
  RunClock();
  redrawNeeded = true;  // discs that stood in the air fall on
  // The person was busy with the dialog: the idle time counts from its end.
  if (idleTimerWasRunning) RestartIdleTimer();
  // A game loaded meanwhile has replaced the position: landings of the old one start nothing.
  bool positionKept = positionCounter.load() == positionAtHold;
  std::vector<KeptEvent> events = std::move(kept);
  kept.clear();
  for (const KeptEvent& event : events) {
    bool landing = event.code == HumanDiscLanded || event.code == ComputerDiscLanded;
    if (event.code == IdleTimeout || (landing && !positionKept)) continue;
    // An engine answer always goes through the handler, which drops a stale one and releases
    // its copy.
    HandleUserEvent(event.code, event.data);
  }
}

}  // namespace

void HoldGame(bool hold) {
  if (hold == held) return;
  held = hold;
  if (!hold) {
    Release();
    return;
  }
  StopClock();
  idleTimerWasRunning = IdleTimerRunning();
  StopIdleTimer();
  positionAtHold = positionCounter.load();
}

bool GameHeld() {
  return held;
}

bool KeepWhileHeld(int32_t code, void* data) {
  if (!held) return false;
  kept.push_back({code, data});
  return true;
}

void DropKeptEvents() {
  for (const KeptEvent& event : kept) {
    bool flowEvent = event.code == IdleTimeout || event.code == HumanDiscLanded ||
                     event.code == ComputerDiscLanded;
    if (!flowEvent) ReleaseRequestCopy(event.data);
  }
  kept.clear();
}

}  // namespace tavik
