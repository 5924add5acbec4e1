// One frame of the game window: background, board area, falling discs, discs, board face, base
// strip, hint bars and message, drawn only when something changed.
#pragma once

#include <SDL.h>

namespace tavik {

class Game;

// Draws and presents a frame of `game` at its time; false without a renderer. Changes nothing
// of the game.
bool DrawFrame(const Game& game);

// Forgets the textures made for the renderer that is about to go.
void ReleaseRenderResources();

}  // namespace tavik
