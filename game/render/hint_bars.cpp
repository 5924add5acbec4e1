// Colours of the hint bars.
#include "render/hint_bars.h"

namespace tavik {

// Maps a column value to its bar colour; fullness and engine activity matter only for 0, and
// unlisted values give Black.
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
