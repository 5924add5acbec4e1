// Reading and writing saved-game files.
#include "files/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/replace_file.h"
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

// Opens `path` for reading when it is a regular file. A FIFO, a device or a socket is refused
// without waiting: opening a FIFO for reading would block until someone writes to it.
File OpenRegularFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  File file(fdopen(fd, "r"));
  if (!file) close(fd);
  return file;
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
  File file = OpenRegularFile(path);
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
  return ReplaceFileContent(path, GameFileContent(path, moves), 0666);
}

std::string WithDefaultExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find('.', start);
  if (dot != std::string::npos && dot > start) return path;
  return path + std::string(kExtension);
}

}  // namespace tavik
