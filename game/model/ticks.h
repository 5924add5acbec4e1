// The game's millisecond clock. The model reads time only through here, so that the shell can
// hand it the windowing library's tick count and tests can hand it a clock of their own. The
// clock can stand still: while the game is held (a dialog is open) falling discs, the blink and
// the pause before a finished game is cleared all wait, and go on from where they stood.
#pragma once

#include <cstdint>

namespace tavik {

using TickSource = uint32_t (*)();

// Replaces the clock; nullptr restores the built-in one (milliseconds since first use). The
// game's time then follows the new source, running.
void SetTickSource(TickSource source);

// The current tick count in milliseconds; wraps around like a 32-bit counter.
uint32_t CurrentTicks();

// Stops the game's time, and lets it run on from where it stood; both may be repeated.
void StopClock();
void RunClock();

}  // namespace tavik
