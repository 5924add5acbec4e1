// The game's millisecond clock: a replaceable source, steady-clock based by default, less the
// time it stood still.
#include "model/ticks.h"

#include <chrono>

namespace tavik {
namespace {

uint32_t SteadyTicks() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

TickSource tickSource = SteadyTicks;
uint32_t stoodStill = 0;  // milliseconds of the source during which the clock stood
bool stopped = false;
uint32_t stoppedAt = 0;  // the source's count when it stopped

}  // namespace

void SetTickSource(TickSource source) {
  tickSource = source ? source : SteadyTicks;
  stoodStill = 0;
  stopped = false;
}

uint32_t CurrentTicks() {
  return (stopped ? stoppedAt : tickSource()) - stoodStill;
}

void StopClock() {
  if (stopped) return;
  stoppedAt = tickSource();
  stopped = true;
}

void RunClock() {
  if (!stopped) return;
  stoodStill += tickSource() - stoppedAt;
  stopped = false;
}

}  // namespace tavik
