// The engine library as the game sees it: the loaded module, its exports and the count of
// calls in flight, with the guarded calls that go through them. Worker threads read these fields
// while the main thread loads and unloads the library, so every field is atomic.
//
// A call counts itself in callsInFlight before it reads its function pointer, and unloading
// clears the pointers before it waits for the count to reach zero: a call either sees a null
// pointer and calls nothing, or is counted and keeps the library mapped until it has returned.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tavik {

using ColumnValueCallback = void (*)(int32_t column, int32_t value);
using EngineRequestFn = int32_t (*)(const char* moves);
using EngineCancelFn = uint8_t (*)();
using EngineRegisterFn = void (*)(ColumnValueCallback callback);
using EngineIsBusyFn = int32_t (*)();
// The exact score of each column; absent from engines that only tell win, draw or loss.
using EngineScoresFn = int32_t (*)(const char* moves, int32_t* scores);

struct EngineLibrary {
  std::atomic<void*> module{nullptr};
  std::atomic<bool> unloading{false};
  std::atomic<EngineRequestFn> chooseMoveFn{nullptr};
  std::atomic<EngineRequestFn> evaluateFn{nullptr};
  std::atomic<EngineCancelFn> cancelFn{nullptr};
  std::atomic<EngineRegisterFn> registerCallbackFn{nullptr};
  std::atomic<EngineIsBusyFn> isBusyFn{nullptr};
  std::atomic<EngineScoresFn> scoreColumnsFn{nullptr};
  std::atomic<uint32_t> callsInFlight{0};
};

extern EngineLibrary engine;

// The file name of the engine library, looked for in the program's own folder.
constexpr const char* kEngineFileName = "libzentu.so";

// Loads the engine library from the program's folder and binds its exports. A missing library
// or export is silent: the calls that need it are refused.
void LoadEngine();

// LoadEngine for a library at `path`.
void LoadEngineFrom(const std::string& path);

// Stops a running request, waits until no call is in flight and unloads the library. After it
// no library is loaded again.
void UnloadEngine();

// Counts one engine call in flight for as long as it lives.
class EngineCallCount {
 public:
  EngineCallCount() { engine.callsInFlight.fetch_add(1); }
  ~EngineCallCount() { engine.callsInFlight.fetch_sub(1); }
  EngineCallCount(const EngineCallCount&) = delete;
  EngineCallCount& operator=(const EngineCallCount&) = delete;
};

// ChooseMove or Evaluate (the field names which) for `moves`; -1 when the library, the export
// or the answer is missing, or unloading has begun.
int32_t CallEngine(std::atomic<EngineRequestFn> EngineLibrary::*function, const char* moves);

// The seven exact scores of `moves` (the mover's view; a full column outside -42..42); false
// when the library, the export or the answer is missing, or unloading has begun.
bool CallScoreColumns(const char* moves, int32_t scores[7]);

// Stops a running request and waits until the engine is idle; false without library or export.
bool CancelEngine();

// Hands the engine the callback for column values (nullptr removes it); false without library
// or export.
bool RegisterColumnValueCallback(ColumnValueCallback callback);

// True while an engine call is in flight, or the loaded engine says it is busy.
bool EngineBusy();

// Tests only: lets a test load a library again after UnloadEngine.
void AllowEngineReloadForTesting();

}  // namespace tavik
