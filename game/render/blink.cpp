// Blink phase of a finished game's winning line.
#include "render/blink.h"

#include <cstdint>

#include "model/game_record.h"
#include "model/redraw.h"
#include "model/ticks.h"

namespace tavik {

bool blinkOn = false;

void UpdateBlink() {
  const GameRecord& r = gameRecord;
  // A full board without a line of four does not blink.
  bool active = !r.clearing && r.gameOver && (r.moveCount != kMaxMoves || r.won);
  if (!active) {
    blinkOn = false;
    return;
  }
  uint32_t elapsed = CurrentTicks() - r.gameOverTicks;
  bool on = static_cast<uint32_t>(elapsed / 300.0) % 3 == 0;
  if (on != blinkOn) redrawNeeded = true;
  blinkOn = on;
}

}  // namespace tavik
