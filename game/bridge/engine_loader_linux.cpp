// Loading the engine library with dlopen from the program's own folder and binding its exports
// by name. Its initialisation runs under the fault guard.
#include <dlfcn.h>

#include "bridge/engine_library.h"
#include "bridge/fault_guard_linux.h"
#include "shell/program_folder_linux.h"

namespace tavik {
namespace {

template <typename Function>
void Bind(void* module, const char* name, std::atomic<Function>& field) {
  field = module ? reinterpret_cast<Function>(dlsym(module, name)) : nullptr;
}

}  // namespace

void LoadEngine() {
  LoadEngineFrom(ProgramFolder() + "/" + kEngineFileName);
}

void LoadEngineFrom(const std::string& path) {
  if (engine.module.load() || engine.unloading.load()) return;
  // A library that is already in the process is taken as it is: its initialisation has run.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!module) module = LoadUnderFaultGuard(path.c_str());
  engine.module = module;
  Bind(module, "ChooseMove", engine.chooseMoveFn);
  Bind(module, "Cancel", engine.cancelFn);
  Bind(module, "IsBusy", engine.isBusyFn);
  Bind(module, "RegisterEvaluationCallback", engine.registerCallbackFn);
  Bind(module, "Evaluate", engine.evaluateFn);
  Bind(module, "ScoreColumns", engine.scoreColumnsFn);
}

}  // namespace tavik
