// Colours of the hint bars and the engine's busy state that colours an open column.
#include "render/hint_bars.h"

#include "bridge/engine_library.h"

namespace tavik {

bool EngineBusy() {
  if (engine.callsInFlight.load() > 0) return true;
  return engine.module && engine.isBusyFn && (engine.isBusyFn() & 0xff) != 0;
}

Colour HintBarColour(int32_t value, bool columnFull, bool engineBusy) {
  switch (value) {
    case -2:
      return Red;
    case -1:
      return White;
    case 1:
      return Yellow;
    case 0:
      if (columnFull) return Black;
      return engineBusy ? LightBlue : Blue;
    default:
      return Black;
  }
}

}  // namespace tavik
