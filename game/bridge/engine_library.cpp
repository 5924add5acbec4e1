// The guarded calls into the engine library and its orderly unload.
#include "bridge/engine_library.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace tavik {

EngineLibrary engine;

int32_t CallEngine(std::atomic<EngineRequestFn> EngineLibrary::*function, const char* moves) {
  if (!engine.module.load() || !(engine.*function).load() || engine.unloading.load()) return -1;
  EngineCallCount counted;
  // Read again now that the call is counted: unloading may have cleared it in between.
  EngineRequestFn call = (engine.*function).load();
  return call ? call(moves) : -1;
}

bool CallScoreColumns(const char* moves, int32_t scores[7]) {
  if (!engine.module.load() || !engine.scoreColumnsFn.load() || engine.unloading.load()) {
    return false;
  }
  EngineCallCount counted;
  EngineScoresFn call = engine.scoreColumnsFn.load();
  return call && call(moves, scores) != -1;
}

bool CancelEngine() {
  if (!engine.module.load() || !engine.cancelFn.load()) return false;
  EngineCallCount counted;
  EngineCancelFn cancel = engine.cancelFn.load();
  return cancel && (cancel() & 0xff) != 0;
}

bool RegisterColumnValueCallback(ColumnValueCallback callback) {
  if (!engine.module.load() || !engine.registerCallbackFn.load()) return false;
  EngineCallCount counted;
  EngineRegisterFn registerCallback = engine.registerCallbackFn.load();
  if (!registerCallback) return false;
  registerCallback(callback);
  return true;
}

bool EngineBusy() {
  if (engine.callsInFlight.load() > 0) return true;
  EngineIsBusyFn isBusy = engine.isBusyFn.load();
  return engine.module.load() && isBusy && (isBusy() & 0xff) != 0;
}

void UnloadEngine() {
  engine.unloading = true;
  void* module = engine.module.load();
  if (!module) return;
  // No new request reaches the engine, and it no longer calls back into the game.
  engine.chooseMoveFn = nullptr;
  engine.evaluateFn = nullptr;
  engine.scoreColumnsFn = nullptr;
  RegisterColumnValueCallback(nullptr);
  EngineCancelFn cancel = engine.cancelFn.load();
  CancelEngine();
  engine.cancelFn = nullptr;
  engine.registerCallbackFn = nullptr;
  engine.isBusyFn = nullptr;
  while (engine.callsInFlight.load() > 0) {
    // A call that read its pointer just before it was cleared may enter the engine after the
    // cancel above; cancel again so that it cannot run a whole search. The library stays
    // mapped until this loop ends, so the saved pointer is still good.
    if (cancel) cancel();
    std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  dlclose(module);
  engine.module = nullptr;
}

void AllowEngineReloadForTesting() {
  if (!engine.module.load()) engine.unloading = false;
}

}  // namespace tavik
