// Builds the sprite sheet pixel by pixel. The hole's rim alpha is the share of a 16 x 16 grid of
// samples outside the circle; the discs get a fractional alpha on the pixel past each span end.
#include "render/sprite_sheet.h"

#include <algorithm>
#include <cmath>

#include "render/layout.h"
#include "render/palette.h"
#include "render/theme.h"

namespace tavik {

// Draws three square cells side by side on a software surface and uploads them as one texture.
// BuildSpriteSheet drives this through BuildSpriteSurface, which needs a computed layout and
// paletteTheme already set, and replaces the shared palette before it paints. EnsureSpriteSheet
// recognises an outdated sheet by its size, so a change to the 3 x 1 cell arrangement must be made
// there too.
SDL_Texture* spriteSheet = nullptr;

namespace {

// Replaces the pixel without blending and needs a 32-bit surface. Points outside are dropped, so
// the disc and hole code can run past the edges. The pitch counts bytes, hence the byte pointer
// for the row.
void PutPixel(SDL_Surface* surface, int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
  auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  reinterpret_cast<uint32_t*>(row)[x] = colour;
}

uint32_t WithAlpha(const SDL_PixelFormat* format, uint32_t colour, uint8_t alpha) {
  uint8_t r, g, b;
  SDL_GetRGB(colour, format, &r, &g, &b);
  return SDL_MapRGBA(format, r, g, b, alpha);
}

}  // namespace

void FillSpan(SDL_Surface* surface, int x1, int x2, int y, uint32_t colour) {
  if (y < 0 || y >= surface->h) return;
  for (int x = std::max(x1, 0); x <= std::min(x2, surface->w - 1); ++x) {
    PutPixel(surface, x, y, colour);
  }
}

// The samples of a pixel run from its own coordinate to 15/16 past it, right and down. All 256
// outside give alpha 255, 128 give 127. A negative `rest` means the sample row misses the circle,
// so its 16 samples all count as outside.
uint8_t HoleCoverage(int dx, int dy, double r) {
  int count = 0;
  for (int i = 0; i < 16; ++i) {
    double sy = dy - i * 0.0625;
    double rest = r * r - sy * sy;
    if (rest < 0) {
      count += 16;
      continue;
    }
    for (int j = 0; j < 16; ++j) {
      double sx = dx - j * 0.0625;
      if (sx * sx > rest) ++count;
    }
  }
  return static_cast<uint8_t>(count * 0.00390625 * 255.0);
}

void DrawHole(SDL_Surface* surface, int cx, int cy, double r, uint32_t colour) {
  const SDL_PixelFormat* format = surface->format;
  uint32_t clear = WithAlpha(format, colour, 0);
  int radius = static_cast<int>(r);
  // A pixel's diagonal is sqrt(2), so pixels nearer than r - sqrt(2) are wholly inside and need no
  // sampling, and those beyond r + sqrt(2) stay as they are. With r = 66.12 the squared distances
  // from 4188 to 4561 are sampled.
  double inner = (r - std::sqrt(2.0)) * (r - std::sqrt(2.0));
  double outer = (r + std::sqrt(2.0)) * (r + std::sqrt(2.0));
  // One more pixel on the top and left than on the bottom and right: pixels extend right and down
  // from their coordinate, so the one at cx - radius - 1 can reach into the circle, while the one
  // at cx + radius + 1 cannot.
  for (int y = cy - radius - 1; y <= cy + radius; ++y) {
    int dy = cy - y;
    if (dy * dy > outer) continue;
    for (int x = cx - radius - 1; x <= cx + radius; ++x) {
      int dx = cx - x;
      int d = dx * dx + dy * dy;
      if (d <= inner) {
        PutPixel(surface, x, y, clear);
      } else if (d <= outer) {
        PutPixel(surface, x, y, WithAlpha(format, colour, HoleCoverage(dx, dy, r)));
      }
    }
  }
}

void DrawDisc(SDL_Surface* surface, int cx, int cy, double r, uint32_t colour) {
  if (r < 0) return;
  const SDL_PixelFormat* format = surface->format;
  uint32_t opaque = WithAlpha(format, colour, 255);
  int radius = static_cast<int>(r);
  // Works out the upper half and mirrors it. For r = 5.5 and i = -3 the half-width is 4.61: an
  // opaque span of 4 pixels each way, then an edge pixel of alpha 155.
  for (int i = -radius; i <= 0; ++i) {
    double s = std::sqrt(r * r - i * i);
    double whole;
    double f = std::modf(s, &whole);
    int n = static_cast<int>(whole);
    FillSpan(surface, cx - n, cx + n, cy + i, opaque);
    FillSpan(surface, cx - n, cx + n, cy - i, opaque);
    if (f > 0) {
      uint32_t edge = WithAlpha(format, colour, static_cast<uint8_t>(f * 255));
      PutPixel(surface, cx - n - 1, cy + i, edge);
      PutPixel(surface, cx + n + 1, cy + i, edge);
      PutPixel(surface, cx - n - 1, cy - i, edge);
      PutPixel(surface, cx + n + 1, cy - i, edge);
      // The same edge with x and y swapped, which smooths the flat top and bottom, where row ends
      // lie several pixels apart.
      PutPixel(surface, cx + i, cy - n - 1, edge);
      PutPixel(surface, cx + i, cy + n + 1, edge);
      PutPixel(surface, cx - i, cy - n - 1, edge);
      PutPixel(surface, cx - i, cy + n + 1, edge);
    }
  }
}

SDL_Surface* BuildSpriteSurface() {
  const SDL_Rect& cell = layout.cellRects[0][0];
  int w = cell.w;
  int h = cell.h;
  SDL_Surface* surface = SDL_CreateRGBSurface(0, 3 * w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
  if (!surface) return nullptr;
  // Must precede the drawing below, which uses these pixel values; the frame's later PaletteRgb
  // calls read them too.
  palette = BuildPalette(surface->format);

  SDL_Rect face = layout.spriteRects[0];
  SDL_FillRect(surface, &face, palette.pixels[Blue]);
  int cx = layout.spriteCentreX;
  int cy = layout.spriteCentreY;
  DrawHole(surface, cx + face.x, cy + face.y, layout.discRadius, palette.pixels[Blue]);
  DrawDisc(surface, w + cx, cy, layout.discRadius, palette.pixels[Red]);
  // Painted after the red disc, since later pixels replace earlier ones.
  if (LookOf(paletteTheme).ringed) {
    DrawDisc(surface, w + cx, cy, RingRadius(layout.discRadius), palette.pixels[Black]);
  }
  DrawDisc(surface, w + layout.cellRects[1][0].w + cx, cy, layout.discRadius,
           palette.pixels[Yellow]);
  return surface;
}

void BuildSpriteSheet(SDL_Renderer* renderer) {
  if (spriteSheet) {
    SDL_DestroyTexture(spriteSheet);
    spriteSheet = nullptr;
  }
  SDL_Surface* surface = BuildSpriteSurface();
  // spriteSheet stays null here, so EnsureSpriteSheet tries again on the next frame and
  // DrawBoardFace skips this one.
  if (!surface) return;
  spriteSheet = SDL_CreateTextureFromSurface(renderer, surface);
  if (spriteSheet) SDL_SetTextureBlendMode(spriteSheet, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(surface);
}

}  // namespace tavik
