// The preview disc: the mover's disc over the cursor's column while a person is to move; over
// a full column it is faint and crossed out.
#pragma once

#include <SDL.h>

namespace tavik {

class Game;

void DrawCursorPreview(SDL_Renderer* renderer, const Game& game);

}  // namespace tavik
