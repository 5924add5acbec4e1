// The process's memory as the kernel counts it: resident now and the peak so far.
#pragma once

namespace reliability {

struct MemoryUsage {
  double residentMiB = 0;
  double peakMiB = 0;
};

// Read from /proc/self/status (VmRSS, VmHWM); zeros when it cannot be read.
MemoryUsage CurrentMemoryUsage();

}  // namespace reliability
