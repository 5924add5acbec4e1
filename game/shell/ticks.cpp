// The shell's clock: a replaceable source, steady-clock based by default.
#include "shell/ticks.h"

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

}  // namespace

void SetTickSource(TickSource source) {
  tickSource = source ? source : SteadyTicks;
}

uint32_t CurrentTicks() {
  return tickSource();
}

}  // namespace tavik
