// Blink phase of a finished game's winning line.
#include "render/blink.h"

#include <cstdint>

#include "model/game_record.h"
#include "model/redraw.h"
#include "model/ticks.h"

namespace tavik {

bool blinkOn = false;

namespace {

constexpr uint32_t kPhaseMs = 300;  // black for one phase, then coloured for two

bool BlinkActive() {
  const GameRecord& r = gameRecord;
  // A full board without a line of four does not blink.
  return !r.clearing && r.gameOver && (r.moveCount != kMaxMoves || r.won);
}

}  // namespace

uint32_t MillisecondsToNextBlink() {
  if (!BlinkActive()) return kNoBlink;
  uint32_t elapsed = CurrentTicks() - gameRecord.gameOverTicks;
  uint32_t phase = elapsed / kPhaseMs;
  uint32_t next = phase % 3 == 0 ? (phase + 1) * kPhaseMs : (phase / 3 + 1) * 3 * kPhaseMs;
  return next - elapsed;
}

void UpdateBlink() {
  const GameRecord& r = gameRecord;
  if (!BlinkActive()) {
    blinkOn = false;
    return;
  }
  uint32_t elapsed = CurrentTicks() - r.gameOverTicks;
  bool on = elapsed / kPhaseMs % 3 == 0;
  if (on != blinkOn) redrawNeeded = true;
  blinkOn = on;
}

}  // namespace tavik
