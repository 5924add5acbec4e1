// The one flag that says the window must be drawn again. Any change of what is shown sets it;
// the frame clears it. Worker threads may set it too, hence atomic.
#pragma once

#include <atomic>

namespace tavik {

extern std::atomic<bool> redrawNeeded;

}  // namespace tavik
