// The blink of a winning line: its discs show black during the first 300 ms of every 900 ms
// counted from the end of the game.
#pragma once

#include <cstdint>

namespace tavik {

extern bool blinkOn;

// Follows the game record and the clock; sets redrawNeeded when the phase flips.
void UpdateBlink();

constexpr uint32_t kNoBlink = UINT32_MAX;

// Milliseconds from now to the next flip of the phase; kNoBlink when nothing blinks.
uint32_t MillisecondsToNextBlink();

}  // namespace tavik
