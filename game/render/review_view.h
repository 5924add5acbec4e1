// What the window shows during the review: the board after the shown move, the engine's values
// of its columns on the hint bars, the summary line, and the timeline strip with one mark per
// move (coloured by the value after it, mistakes flagged, the shown move framed, a progress line
// under the marks analysed so far).
#pragma once

#include <SDL.h>

namespace tavik {

class Game;

// Draws the review's board discs (under the board face) and the band under the board.
void DrawReviewDiscs(SDL_Renderer* renderer, const Game& game);
void DrawReviewBand(SDL_Renderer* renderer, const Game& game);

// The move (0-based) whose mark holds window point (x, y); -1 when none does.
int ReviewMarkAt(const Game& game, int x, int y);

}  // namespace tavik
