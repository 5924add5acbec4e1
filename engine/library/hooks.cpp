// Runs the engine's load and unload order when libzentu.so is loaded and unloaded.
#include "engine/library/lifecycle.h"

namespace {

__attribute__((constructor)) void LoadZentu() {
  zentu::InitializeLibrary();
}
__attribute__((destructor)) void UnloadZentu() {
  zentu::FinalizeLibrary();
}

}  // namespace
