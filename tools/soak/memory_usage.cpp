// Reads VmRSS and VmHWM from /proc/self/status.
#include "memory_usage.h"

#include <cstdio>
#include <cstring>

namespace reliability {

// Scans the status file line by line, picks out the two sizes by label and converts them from KiB,
// so 2048 becomes 2.0.
MemoryUsage CurrentMemoryUsage() {
  MemoryUsage usage;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return usage;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    long kib = 0;
    // The blank in the format matches any run of tabs and spaces after the label.
    if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) usage.residentMiB = kib / 1024.0;
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) usage.peakMiB = kib / 1024.0;
  }
  std::fclose(status);
  return usage;
}

}  // namespace reliability
