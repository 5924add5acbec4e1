// Reading and writing the scores file.
#include "files/scores_file.h"

#include <cstdio>
#include <cstdlib>

#include "files/replace_file.h"
#include "files/settings_file.h"

namespace tavik {
// Finds the scores file from the environment and converts between its text and Scores, leaving the
// checked read and the replacing write to ReadOwnTextFile and WriteOwnTextFile.
std::string ScoresPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/tavik/scores";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/state/tavik/scores";
  return {};
}

Scores ReadScores(const std::string& path) {
  std::optional<std::string> text = ReadOwnTextFile(path, "scores", "starting from zero");
  // ReadOwnTextFile has already printed whatever line was due, so only text that fails to parse is
  // reported below.
  if (!text) return {};
  std::optional<Scores> scores = ParseScores(*text);
  if (!scores) {
    std::fprintf(stderr, "tavik: the scores %s are damaged; starting from zero\n", path.c_str());
    return {};
  }
  return *scores;
}

bool WriteScores(const std::string& path, const Scores& scores) {
  return WriteOwnTextFile(path, ScoresText(scores));
}

}  // namespace tavik
