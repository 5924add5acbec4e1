// The keys and the mouse during the review: Left/Right (and Home/End, the mouse wheel) step
// through the moves, a click on the strip jumps to a move, Escape or V returns to the game. The
// window's own keys (help, menu, fullscreen, quit) keep working; other keys beep.
#pragma once

#include <SDL.h>

namespace tavik {

class Game;

// V: reviews the game; during the review, returns to the game. Beeps when there is nothing to
// review.
void ReviewCommand(Game& game);

// Takes every key and mouse event while the review is active; false for events it leaves to
// the rest of the dispatch (none of the game's commands see them).
bool HandleReviewEvent(Game& game, const SDL_Event& event);

// The release of the key that left the review: taken here, so that the game does not see a key
// it never saw pressed.
bool TakeReleaseOfReviewKey(const SDL_Event& event);

}  // namespace tavik
