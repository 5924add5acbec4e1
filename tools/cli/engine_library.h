// libzentu.so loaded at run time from the program's own folder, bound through its six exports.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

using EvaluationCallback = void (*)(int32_t column, int32_t value);

class EngineLibrary {
 public:
  EngineLibrary() = default;
  ~EngineLibrary();
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // Loads libzentu.so from the folder of this program; false with error() set on failure.
  bool Load();
  const std::string& error() const { return error_; }

  int32_t (*IsBusy)() = nullptr;
  int32_t (*Evaluate)(const char* moves) = nullptr;
  void (*RegisterEvaluationCallback)(EvaluationCallback callback) = nullptr;
  uint8_t (*Cancel)() = nullptr;
  int32_t (*ChooseMove)(const char* moves) = nullptr;
  int32_t (*ScoreColumns)(const char* moves, int32_t* scores) = nullptr;

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace cli
