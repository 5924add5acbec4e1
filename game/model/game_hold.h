// Holding the game still while a dialog is open, as a modal dialog holds its owner: the game's
// clock stands (falling discs, the blink, the pause before clearing), the idle time-out waits,
// and the game's events (engine answers, landed discs) are kept and handled in their order once
// the game goes on, as if they had stayed queued. The shell says when the game is held.
#pragma once

#include <cstdint>

namespace tavik {

// Starts or ends the hold; repeating the current state does nothing.
void HoldGame(bool held);

bool GameHeld();

// Keeps a game event (UserEventCode, or 1 to 7 for an engine answer with its move-string copy)
// for after the hold; false, and nothing kept, when the game is not held.
bool KeepWhileHeld(int32_t code, void* data);

// Releases what the kept events carry (the program is ending).
void DropKeptEvents();

}  // namespace tavik
