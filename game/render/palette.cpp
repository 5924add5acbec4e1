// The colour table of the theme, mapped into a pixel format.
#include "render/palette.h"

#include "render/theme.h"

namespace tavik {

// Maps the colours of the theme in paletteTheme to pixel values and back; BuildSpriteSurface
// stores the result here for PaletteRgb.
Palette palette;

Palette BuildPalette(const SDL_PixelFormat* format) {
  Palette result;
  const SDL_Color* colours = LookOf(paletteTheme).colours;
  for (int i = 0; i < kColourCount; ++i) {
    const SDL_Color& c = colours[i];
    result.pixels[i] = SDL_MapRGBA(format, c.r, c.g, c.b, c.a);
  }
  result.format = *format;
  // The copy outlives the surface, so it must not keep pointers from its format.
  result.format.palette = nullptr;
  result.format.next = nullptr;
  return result;
}

SDL_Color PaletteRgb(Colour colour) {
  SDL_Color rgb{0, 0, 0, 255};
  // Until a palette is built the format is zeroed and the result is black.
  if (palette.format.BytesPerPixel != 0) {
    SDL_GetRGB(palette.pixels[colour], &palette.format, &rgb.r, &rgb.g, &rgb.b);
  }
  return rgb;
}

}  // namespace tavik
