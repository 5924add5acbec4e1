// The running move request's token, its start and its colour.
#include "model/thinking.h"

#include <atomic>

#include "model/redraw.h"
#include "model/ticks.h"

namespace tavik {
namespace {

std::atomic<uint32_t> runningToken{0};  // 0: no move request runs
uint32_t lastToken = 0;
uint32_t startTicks = 0;
uint32_t thinkingPlayer = 0;

}  // namespace

uint32_t BeginThinking(uint32_t player) {
  if (++lastToken == 0) ++lastToken;
  startTicks = CurrentTicks();
  thinkingPlayer = player;
  runningToken = lastToken;
  return lastToken;
}

void EndThinking(uint32_t token) {
  uint32_t expected = token;
  // A mark that was shown goes with the next frame.
  if (runningToken.compare_exchange_strong(expected, 0)) redrawNeeded = true;
}

uint32_t ThinkingMarkPlayer(uint32_t now) {
  if (runningToken.load() == 0 || now - startTicks < kThinkingMarkDelayMs) return 0;
  return thinkingPlayer;
}

uint32_t ThinkingMarkDueIn(uint32_t now) {
  if (runningToken.load() == 0) return 0;
  uint32_t elapsed = now - startTicks;
  return elapsed >= kThinkingMarkDelayMs ? 0 : kThinkingMarkDelayMs - elapsed;
}

uint32_t ThinkingSince() {
  return startTicks;
}

}  // namespace tavik
