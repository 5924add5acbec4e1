// The engine library as the game sees it: the loaded module, its five exports and the count of
// calls in flight. Nothing is loaded yet; the game runs without a computer opponent.
#pragma once

#include <atomic>
#include <cstdint>

namespace tavik {

using ColumnValueCallback = void (*)(int32_t column, int32_t value);

struct EngineLibrary {
  void* module = nullptr;
  bool unloading = false;
  int32_t (*chooseMoveFn)(const char* moves) = nullptr;
  int32_t (*evaluateFn)(const char* moves) = nullptr;
  int32_t (*cancelFn)() = nullptr;
  void (*registerCallbackFn)(ColumnValueCallback callback) = nullptr;
  int32_t (*isBusyFn)() = nullptr;
  std::atomic<uint32_t> callsInFlight{0};
};

extern EngineLibrary engine;

}  // namespace tavik
