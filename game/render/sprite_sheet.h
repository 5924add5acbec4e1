// The sprite sheet: a blue board cell with a round hole whose rim fades from clear to blue,
// a red disc and a yellow disc, each with anti-aliased edges. Built once per cell size.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tavik {

extern SDL_Texture* spriteSheet;

// Sets pixels x1..x2 (inclusive) of row y, clipped to the surface.
void FillSpan(SDL_Surface* surface, int x1, int x2, int y, uint32_t colour);

// Share of a 16 x 16 sample grid of the pixel at offset (dx, dy) from the centre that lies
// outside a circle of radius r, as an alpha value 0..255.
uint8_t HoleCoverage(int dx, int dy, double r);

// A round hole of radius r around (cx, cy) whose rim fades from clear to `colour`.
void DrawHole(SDL_Surface* surface, int cx, int cy, double r, uint32_t colour);

// A filled disc of radius r around (cx, cy) whose edge pixels carry partial alpha.
void DrawDisc(SDL_Surface* surface, int cx, int cy, double r, uint32_t colour);

// The sheet's picture for the current layout, as a 32-bit ARGB surface; also rebuilds the
// palette from its format. nullptr when the surface cannot be created.
SDL_Surface* BuildSpriteSurface();

// Replaces `spriteSheet` by a texture of BuildSpriteSurface() for `renderer`.
void BuildSpriteSheet(SDL_Renderer* renderer);

}  // namespace tavik
