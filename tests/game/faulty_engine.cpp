// A stand-in engine library whose initialisation writes to address 16: loading it must end the
// game with the access-violation report. Built only for the tests.
#include <cstdint>

namespace {

volatile uintptr_t faultAddress = 16;

__attribute__((constructor)) void FaultWhileLoading() {
  *reinterpret_cast<volatile int*>(faultAddress) = 1;
}

}  // namespace
