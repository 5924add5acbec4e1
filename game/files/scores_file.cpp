// Reading and writing the scores file.
#include "files/scores_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/replace_file.h"
#include "files/settings_file.h"

namespace tavik {
namespace {

// A scores file is four short lines; anything much longer is not one.
constexpr size_t kMaxSize = 4096;

}  // namespace

std::string ScoresPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/tavik/scores";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/state/tavik/scores";
  return {};
}

Scores ReadScores(const std::string& path) {
  if (path.empty()) return {};
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) {
    if (errno != ENOENT) {
      std::fprintf(stderr, "tavik: cannot read the scores %s (%s); starting from zero\n",
                   path.c_str(), std::strerror(errno));
    }
    return {};
  }
  std::string text(kMaxSize + 1, '\0');
  size_t size = std::fread(text.data(), 1, text.size(), file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  text.resize(size);
  std::optional<Scores> scores;
  if (!failed && size <= kMaxSize && text.find('\0') == std::string::npos) {
    scores = ParseScores(text);
  }
  if (!scores) {
    std::fprintf(stderr, "tavik: the scores %s are %s; starting from zero\n", path.c_str(),
                 failed ? "unreadable" : "damaged");
    return {};
  }
  return *scores;
}

bool WriteScores(const std::string& path, const Scores& scores) {
  if (path.empty()) return false;
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  return MakeFolders(folder) && ReplaceFileContent(path, ScoresText(scores), 0600);
}

}  // namespace tavik
