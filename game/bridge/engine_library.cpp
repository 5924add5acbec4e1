// Storage of the engine bridge's state.
#include "bridge/engine_library.h"

namespace tavik {

EngineLibrary engine;

}  // namespace tavik
