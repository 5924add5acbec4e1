// The game's side of the scores file: read at start-up, written each time a game has counted
// and when the scores are reset.
#pragma once

namespace tavik {

class Game;

// Sets the game's scores from the file and has every later change written back.
void RestoreScores(Game& game);

}  // namespace tavik
