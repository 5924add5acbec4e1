// The library's pseudo-random generator, seeded once at load; used only inside the request gate.
#pragma once

#include <cstdint>

namespace zentu {

void SeedRandom(uint64_t seed);
uint32_t NextUInt32();

}  // namespace zentu
