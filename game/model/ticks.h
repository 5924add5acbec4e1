// The game's millisecond clock. The model reads time only through here, so that the shell can
// hand it the windowing library's tick count and tests can hand it a clock of their own.
#pragma once

#include <cstdint>

namespace tavik {

using TickSource = uint32_t (*)();

// Replaces the clock; nullptr restores the built-in one (milliseconds since first use).
void SetTickSource(TickSource source);

// The current tick count in milliseconds; wraps around like a 32-bit counter.
uint32_t CurrentTicks();

}  // namespace tavik
