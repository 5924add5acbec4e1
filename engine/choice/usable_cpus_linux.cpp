// The usable CPU count on Linux: sched_getaffinity and the cgroup files of the process.
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/choice/usable_cpus.h"

namespace zentu {

namespace {

// Takes the smaller of two limits: the CPUs in the calling thread's affinity mask, and the
// tightest CPU quota found between the process's cgroup and the root of its hierarchy. The lines
// of /proc/self/cgroup give the paths, SmallestQuota climbs from each of them, and the v2 and v1
// readers both end in the same rounding division. A file that cannot be opened or parsed yields
// nothing and so sets no limit. Affinity is asked for again at every call, while the quota found
// by the first call is kept.
std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so without the check of end a text
  // such as "100x" would pass as 100.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The kernel ends these files with a newline, which ParseInteger would refuse.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int32_t AffinityCpuCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Pid 0 means the calling thread. The call fails when the kernel's mask is wider than cpu_set_t,
  // and the count then falls back to 1.
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// The smallest quota of the cgroup at path (under root) and its ancestors; a parent's quota
// binds its children.
template <typename ReadQuota>
std::optional<int32_t> SmallestQuota(const std::string& root, std::string path,
                                     ReadQuota readQuota) {
  std::optional<int32_t> smallest;
  for (;;) {
    if (const std::optional<int32_t> cpus = readQuota(root + path)) {
      smallest = smallest ? std::min(*smallest, *cpus) : *cpus;
    }
    if (path.empty() || path == "/") break;
    // Cuts the last component: "/a/b" becomes "/a", then the empty path, which reads root itself
    // and ends the loop. The path has to start with a slash.
    path.erase(path.rfind('/'));
  }
  return smallest;
}

std::optional<int32_t> CgroupV2Quota(const std::string& directory) {
  const std::optional<std::string> text = ReadFile(directory + "/cpu.max");
  return text ? CpusOfCpuMax(*text) : std::nullopt;
}

std::optional<int32_t> CgroupV1Quota(const std::string& directory) {
  const std::optional<std::string> quota = ReadFile(directory + "/cpu.cfs_quota_us");
  const std::optional<std::string> period = ReadFile(directory + "/cpu.cfs_period_us");
  if (!quota || !period) return std::nullopt;
  const std::optional<int64_t> q = ParseInteger(Trimmed(*quota));
  const std::optional<int64_t> p = ParseInteger(Trimmed(*period));
  return q && p ? CpusOfCfsQuota(*q, *p) : std::nullopt;
}

// The quota from the lines of /proc/self/cgroup ("id:controllers:path"), v2 or v1.
std::optional<int32_t> CgroupQuota() {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  std::optional<int32_t> quota;
  const auto narrow = [&quota](std::optional<int32_t> cpus) {
    if (cpus) quota = quota ? std::min(*quota, *cpus) : *cpus;
  };
  while (std::getline(in, line)) {
    const size_t first = line.find(':');
    const size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    if (path == "/") path.clear();
    // An empty controller list marks the v2 line: "0::/a" has its colons at 1 and 2, which leaves
    // nothing between them.
    if (controllers.empty()) {
      narrow(SmallestQuota("/sys/fs/cgroup", path, CgroupV2Quota));
      continue;
    }
    std::istringstream names(controllers);
    for (std::string name; std::getline(names, name, ',');) {
      // Compares whole names, so "cpuset" does not match; the directory is named after the full
      // list, such as "cpu,cpuacct".
      if (name == "cpu")
        narrow(SmallestQuota("/sys/fs/cgroup/" + controllers, path, CgroupV1Quota));
    }
  }
  return quota;
}

}  // namespace

std::optional<int32_t> CpusOfCfsQuota(int64_t quota, int64_t period) {
  if (quota <= 0 || period <= 0) return std::nullopt;
  // Rounds up: 150000 over 100000 gives 249999 / 100000 = 2.
  return static_cast<int32_t>(std::max<int64_t>(1, (quota + period - 1) / period));
}

std::optional<int32_t> CpusOfCpuMax(std::string_view text) {
  text = Trimmed(text);
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view quota = text.substr(0, space);
  if (quota == "max") return std::nullopt;
  const std::optional<int64_t> q = ParseInteger(quota);
  const std::optional<int64_t> p = ParseInteger(text.substr(space + 1));
  return q && p ? CpusOfCfsQuota(*q, *p) : std::nullopt;
}

int32_t UsableCpuCount() {
  const int32_t affinity = AffinityCpuCount();
  // Read once: the cgroup files cost more than a small request, and a quota seldom changes.
  static const std::optional<int32_t> quota = CgroupQuota();
  return quota ? std::max(1, std::min(affinity, *quota)) : affinity;
}

}  // namespace zentu
