// One frame of the game window: background, board area, falling discs, discs, board face, base
// strip, hint bars and message, drawn only when something changed.
#pragma once

#include <SDL.h>

namespace tavik {

// Draws and presents a frame when redrawNeeded is set (or the blink phase flipped), clearing the
// flag; false when nothing had to be drawn.
bool DrawFrame();

// Forgets the textures made for the renderer that is about to go.
void ReleaseRenderResources();

}  // namespace tavik
