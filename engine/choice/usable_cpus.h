// How many CPUs this process may use: its affinity mask, narrowed by a CPU quota of its cgroup.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zentu {

// The CPUs the calling thread may run on, narrowed by the cgroup CPU quota where one is set (read
// at the first call); at least 1.
int32_t UsableCpuCount();

// The CPUs a quota allows, rounded up: from a cgroup v2 `cpu.max` ("max 100000" or "50000
// 100000"), or from cgroup v1's quota and period in microseconds (a quota of -1: none). Nothing
// for no quota or text that is not one.
std::optional<int32_t> CpusOfCpuMax(std::string_view text);
std::optional<int32_t> CpusOfCfsQuota(int64_t quota, int64_t period);

}  // namespace zentu
