// The shell's millisecond clock, which it hands to the game at every Advance. Replaceable, so
// that tests can drive the loop with a clock of their own.
#pragma once

#include <cstdint>

namespace tavik {

using TickSource = uint32_t (*)();

// Replaces the clock; nullptr restores the built-in one (milliseconds since first use).
void SetTickSource(TickSource source);

// The current tick count in milliseconds; wraps around like a 32-bit counter.
uint32_t CurrentTicks();

}  // namespace tavik
