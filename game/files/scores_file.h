// The scores file: $XDG_STATE_HOME/tavik/scores (else ~/.local/state/tavik/scores), the lines of
// ScoresText, replaced whole through a temporary file so a failed write leaves the old scores.
#pragma once

#include <string>

#include "model/scores.h"

namespace tavik {

// The path from the environment; empty when neither XDG_STATE_HOME (an absolute path) nor HOME
// is set.
std::string ScoresPath();

// The scores in `path`. A missing file gives zeros silently; an unreadable or damaged one gives
// zeros and one line on standard error.
Scores ReadScores(const std::string& path);

// Writes `scores` to `path`, creating its folder when needed; false, and the file as it was,
// when anything failed.
bool WriteScores(const std::string& path, const Scores& scores);

}  // namespace tavik
