// A stand-in engine library without the Evaluate export: its ChooseMove answers column 4 for
// every position. Built only for the tests of a library that lacks an export.
#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int32_t ChooseMove(const char*) {
  return 4;
}
EXPORT uint8_t Cancel() {
  return 1;
}
EXPORT int32_t IsBusy() {
  return 0;
}
EXPORT void RegisterEvaluationCallback(void (*)(int32_t, int32_t)) {}
