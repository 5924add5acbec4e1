// xorshift64* generator: small, fast and uniform enough for picking among equal moves.
#include "engine/library/random_generator.h"

namespace zentu {

namespace {
uint64_t State = 0x9E3779B97F4A7C15;
}

void SeedRandom(uint64_t seed) {
  // One splitmix64 step spreads close seeds apart and never leaves the state at 0.
  uint64_t z = seed + 0x9E3779B97F4A7C15;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  z ^= z >> 31;
  State = z != 0 ? z : 0x9E3779B97F4A7C15;
}

uint32_t NextUInt32() {
  State ^= State >> 12;
  State ^= State << 25;
  State ^= State >> 27;
  return static_cast<uint32_t>((State * 0x2545F4914F6CDD1D) >> 32);
}

}  // namespace zentu
