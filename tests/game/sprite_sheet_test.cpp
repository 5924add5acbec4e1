// The sprite sheet's size and anti-aliased rims, and clipping of pixel writes. Expected alphas
// come from an independent evaluation of the coverage formulas at the 1920 x 1080 layout
// (radius 66.12..., centre 77).
#include "render/sprite_sheet.h"

#include <gtest/gtest.h>

#include "render/layout.h"
#include "render/palette.h"

namespace tavik {
namespace {

struct Pixel {
  uint8_t r, g, b, a;
};

Pixel ReadPixel(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
  Pixel p;
  SDL_GetRGBA(reinterpret_cast<uint32_t*>(row)[x], s->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

class SpriteSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = StartLayout();
    sheet = BuildSpriteSurface();
    ASSERT_NE(sheet, nullptr);
  }
  void TearDown() override { SDL_FreeSurface(sheet); }
  SDL_Surface* sheet = nullptr;
};

TEST_F(SpriteSheetTest, SizeAndPalette) {
  EXPECT_EQ(sheet->w, 465);
  EXPECT_EQ(sheet->h, 155);
  EXPECT_EQ(palette.pixels[Transparent], 0u);
  EXPECT_EQ(palette.pixels[Cyan], 0xff00ffffu);
  SDL_Color lightBlue = PaletteRgb(LightBlue);
  EXPECT_EQ(lightBlue.r, 128);
  EXPECT_EQ(lightBlue.g, 128);
  EXPECT_EQ(lightBlue.b, 255);
}

TEST_F(SpriteSheetTest, HoleRimFadesFromClearToBlue) {
  struct Case {
    int x, y;
    uint8_t alpha;
  };
  // The samples start at the pixel's corner, not its centre, so the rim is not symmetric.
  const Case cases[] = {
      {77, 77, 0}, {142, 77, 0},   {143, 77, 223}, {144, 77, 255}, {11, 77, 0}, {10, 77, 239},
      {77, 11, 0}, {77, 143, 223}, {30, 30, 35},   {123, 30, 27},  {0, 0, 255}, {124, 124, 255},
  };
  for (const Case& c : cases) {
    Pixel p = ReadPixel(sheet, c.x, c.y);
    EXPECT_EQ(p.a, c.alpha) << c.x << "," << c.y;
    EXPECT_EQ(p.b, 255) << c.x << "," << c.y;
    EXPECT_EQ(p.r + p.g, 0) << c.x << "," << c.y;
  }
}

TEST_F(SpriteSheetTest, DiscEdgesCarryPartialAlpha) {
  struct Case {
    int x, y;
    uint8_t alpha;
  };
  const Case cases[] = {
      {77, 77, 255},   {143, 77, 255},  {144, 77, 31}, {10, 77, 31}, {77, 10, 31},
      {124, 123, 255}, {124, 124, 130}, {125, 124, 0}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    Pixel red = ReadPixel(sheet, 155 + c.x, c.y);
    Pixel yellow = ReadPixel(sheet, 310 + c.x, c.y);
    EXPECT_EQ(red.a, c.alpha) << c.x << "," << c.y;
    EXPECT_EQ(yellow.a, c.alpha) << c.x << "," << c.y;
    if (c.alpha > 0) {
      EXPECT_EQ(red.r, 255);
      EXPECT_EQ(red.g, 0);
      EXPECT_EQ(yellow.r, 255);
      EXPECT_EQ(yellow.g, 255);
    }
  }
}

TEST(SpriteShapesTest, WritesAreClippedToTheSurface) {
  SDL_Surface* s = SDL_CreateRGBSurface(0, 8, 4, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
  ASSERT_NE(s, nullptr);
  FillSpan(s, -5, 20, 1, 0xffffffff);
  FillSpan(s, 0, 7, -1, 0xffffffff);
  FillSpan(s, 0, 7, 4, 0xffffffff);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(ReadPixel(s, x, 1).a, 255);
  for (int y : {0, 2, 3}) EXPECT_EQ(ReadPixel(s, 3, y).a, 0);
  // Shapes far larger than the surface, or centred outside it, must stay inside it.
  DrawDisc(s, 4, 2, 40.5, 0xffff0000);
  DrawHole(s, -30, 50, 20.2, 0xff0000ff);
  DrawDisc(s, 2, 2, -1.0, 0xff00ff00);
  EXPECT_EQ(ReadPixel(s, 7, 3).r, 255);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace tavik
