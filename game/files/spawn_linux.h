// Starting another program directly with an argument vector (never through a shell), with its
// standard input and error on /dev/null.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tavik {

// Starts `arguments[0]`, found through PATH, with standard output on `outputFd` (or /dev/null
// when it is -1). False when the program cannot be started (for example, it is not installed).
bool SpawnProgram(const std::vector<std::string>& arguments, int outputFd, pid_t& pid);

// Waits for `pid` to end; its exit status, or -1 when it did not exit normally.
int WaitForExit(pid_t pid);

}  // namespace tavik
