// The eight colours of the game (in the theme that paletteTheme names) as pixel values of the
// sprite sheet's format, with a copy of that format so the frame can turn a pixel value back into a
// draw colour.
#pragma once

#include <SDL_pixels.h>

#include <cstdint>

namespace tavik {

enum Colour { White, LightBlue, Red, Yellow, Blue, Black, Cyan, Transparent, kColourCount };

struct Palette {
  uint32_t pixels[kColourCount] = {};
  SDL_PixelFormat format = {};  // palette and chain link cleared
};

// All zero (the pixel value of Transparent) until the first sprite sheet is built.
extern Palette palette;

Palette BuildPalette(const SDL_PixelFormat* format);

// Red, green and blue of a colour as the palette stores it.
SDL_Color PaletteRgb(Colour colour);

}  // namespace tavik
