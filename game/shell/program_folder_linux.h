// The folder the running program was started from, found through /proc/self/exe.
#pragma once

#include <string>

namespace tavik {

// The program's folder without a trailing slash; "." when it cannot be found.
std::string ProgramFolder();

}  // namespace tavik
