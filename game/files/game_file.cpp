// Reading and writing saved-game files.
#include "files/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "model/game_record.h"

namespace tavik {
namespace {

constexpr std::string_view kExtension = ".4gp";
constexpr char kMarker = '2';

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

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

// A new, empty file beside `target` that no one else has, created with the usual permissions
// (0666 less the umask); -1 when the folder takes no new file.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "." + base + "." + std::to_string(getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

}  // namespace

bool HasGameExtension(std::string_view path) {
  if (path.size() <= kExtension.size()) return false;
  std::string_view tail = path.substr(path.size() - kExtension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    if (Lower(tail[i]) != kExtension[i]) return false;
  }
  return true;
}

std::string GameFileContent(std::string_view path, std::string_view moves) {
  std::string content;
  if (HasGameExtension(path)) content += kMarker;
  content += moves;
  return content;
}

std::optional<std::string> ReadGameFile(const std::string& path) {
  bool marked = HasGameExtension(path);
  File file(std::fopen(path.c_str(), "r"));
  if (!file) return std::nullopt;
  if (marked && std::getc(file.get()) != kMarker) return std::nullopt;

  // One line of at most 42 characters; a line end that comes within them is read as well,
  // and makes the file invalid like any other character outside 1..7.
  std::string moves;
  while (moves.size() < static_cast<size_t>(kMaxMoves)) {
    int c = std::getc(file.get());
    if (c == EOF) break;
    moves += static_cast<char>(c);
    if (c == '\n') break;
  }
  if (std::ferror(file.get()) || moves.empty()) return std::nullopt;
  for (char c : moves) {
    if (!IsMoveCharacter(c)) return std::nullopt;
  }
  return moves;
}

bool WriteGameFile(const std::string& path, std::string_view moves) {
  if (path.empty()) return false;
  mode_t mode = 0;
  bool exists = false;
  std::string target = ReplaceTarget(path, mode, exists);
  if (target.empty()) return false;

  std::string temporary;
  int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) return false;
  // A replaced file keeps its permissions.
  bool ok = (!exists || fchmod(fd, mode) == 0) && WriteAll(fd, GameFileContent(path, moves)) &&
            fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

std::string WithDefaultExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find('.', start);
  if (dot != std::string::npos && dot > start) return path;
  return path + std::string(kExtension);
}

}  // namespace tavik
