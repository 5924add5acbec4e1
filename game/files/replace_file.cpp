// Temporary file, flush, rename, and the folder synced so the rename lasts through a power cut.
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace tavik {
namespace {

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A new, empty file beside `target` that no one else has; -1 when the folder takes no new file.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "." + base + "." + std::to_string(getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Where the new content goes: the file itself, not a symbolic link to it, so the link stays.
// Empty when the path names something that must not be replaced.
std::string ReplaceTarget(const std::string& path, mode_t& mode, bool& exists) {
  struct stat status {};
  exists = stat(path.c_str(), &status) == 0;
  if (!exists) return path;
  // A read-only file is not accepted, and only a plain file is ever replaced.
  if (!S_ISREG(status.st_mode) || access(path.c_str(), W_OK) != 0) return {};
  mode = status.st_mode & 07777;
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return {};
  return resolved;
}

void SyncFolderOf(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, mode_t newFileMode) {
  if (path.empty()) return false;
  mode_t mode = 0;
  bool exists = false;
  std::string target = ReplaceTarget(path, mode, exists);
  if (target.empty()) return false;

  std::string temporary;
  int fd = CreateTemporaryBeside(target, newFileMode, temporary);
  if (fd < 0) return false;
  bool ok = (!exists || fchmod(fd, mode) == 0) && WriteAll(fd, content) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(target);
  return true;
}

}  // namespace tavik
