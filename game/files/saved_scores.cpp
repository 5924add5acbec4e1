// Scores between the file and the game.
#include "files/saved_scores.h"

#include <cstdio>

#include "files/scores_file.h"
#include "model/game.h"

namespace tavik {
namespace {

// Loads the scores into the game and registers StoreScores as the sink that writes them back; a
// failed write costs one line on standard error and goes no further.
void StoreScores(const Scores& scores) {
  std::string path = ScoresPath();
  if (!WriteScores(path, scores)) {
    std::fprintf(stderr, "tavik: cannot save the scores to %s\n",
                 path.empty() ? "(no HOME or XDG_STATE_HOME)" : path.c_str());
  }
}

}  // namespace

void RestoreScores(Game& game) {
  game.scores = ReadScores(ScoresPath());
  game.SetScoresSink(StoreScores);
}

}  // namespace tavik
