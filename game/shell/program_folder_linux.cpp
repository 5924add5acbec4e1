// The program's folder from the link /proc/self/exe.
#include "shell/program_folder_linux.h"

#include <unistd.h>

#include <climits>

namespace tavik {

// Cuts the link's target at its last slash, so "/opt/game/tavik" gives "/opt/game".
std::string ProgramFolder() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink truncates silently, so a result that fills the buffer counts as a failure.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return ".";
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace tavik
