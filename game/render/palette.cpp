// The fixed colour table of the game, mapped into a pixel format.
#include "render/palette.h"

namespace tavik {
namespace {

constexpr SDL_Color kColours[kColourCount] = {
    {255, 255, 255, 255},  // White
    {128, 128, 255, 255},  // LightBlue
    {255, 0, 0, 255},      // Red
    {255, 255, 0, 255},    // Yellow
    {0, 0, 255, 255},      // Blue
    {0, 0, 0, 255},        // Black
    {0, 255, 255, 255},    // Cyan
    {0, 0, 0, 0},          // Transparent
};

}  // namespace

Palette palette;

Palette BuildPalette(const SDL_PixelFormat* format) {
  Palette result;
  for (int i = 0; i < kColourCount; ++i) {
    const SDL_Color& c = kColours[i];
    result.pixels[i] = SDL_MapRGBA(format, c.r, c.g, c.b, c.a);
  }
  result.format = *format;
  result.format.palette = nullptr;
  result.format.next = nullptr;
  return result;
}

SDL_Color PaletteRgb(Colour colour) {
  SDL_Color rgb{0, 0, 0, 255};
  if (palette.format.BytesPerPixel != 0) {
    SDL_GetRGB(palette.pixels[colour], &palette.format, &rgb.r, &rgb.g, &rgb.b);
  }
  return rgb;
}

}  // namespace tavik
