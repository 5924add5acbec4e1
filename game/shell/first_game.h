// The first game of a run: the move string from the command line, or a new game.
#pragma once

namespace tavik {

class Game;

// With `moves` (the first command-line argument, may be nullptr): two people play from the
// position those moves reach; characters outside 1..7 and refused moves are skipped.
void SetUpFirstGame(Game& game, const char* moves);

}  // namespace tavik
