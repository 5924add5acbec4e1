// Storage of the redraw flag.
#include "model/redraw.h"

namespace tavik {

std::atomic<bool> redrawNeeded{false};

}  // namespace tavik
