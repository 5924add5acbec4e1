// The small bar under each column that shows the engine's value of a move there.
#pragma once

#include <cstdint>

#include "render/palette.h"

namespace tavik {

// The bar colour for a column value (0 = no value yet).
Colour HintBarColour(int32_t value, bool columnFull, bool engineBusy);

}  // namespace tavik
