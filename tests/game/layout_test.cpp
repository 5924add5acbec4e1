// Layout numbers for wide, tall and square windows, and the size-change bookkeeping.
#include "render/layout.h"

#include <gtest/gtest.h>

// SDL_Rect is a plain C struct without a comparison, which EXPECT_EQ needs. The operator stands in
// the global namespace, where SDL_Rect lives, so that argument-dependent lookup finds it from
// inside GoogleTest's templates.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Found by the same lookup; without it a failed comparison would print the rectangle's raw bytes.
void PrintTo(const SDL_Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace tavik {
namespace {

TEST(LayoutTest, ReferenceSize) {
  BoardLayout l = StartLayout();
  EXPECT_EQ(l.windowWidth, 1920);
  EXPECT_EQ(l.windowHeight, 1080);
  EXPECT_EQ(l.previousWidth, 0);
  EXPECT_EQ(l.previousHeight, 0);
  EXPECT_EQ(l.cellSize, 154);
  // Equals 1080 / 7 * 3 / 7, taken from the unrounded cell width; the whole-pixel cell of 154
  // would give exactly 66.
  EXPECT_DOUBLE_EQ(l.discRadius, 66.12244897959184);
  EXPECT_EQ(l.discRadiusPixels, 66);
  // Columns lie 1080 / 7 = 154.29 pixels apart with the fraction dropped, so steps are 154 or 155.
  // Cells 155 wide therefore leave no gap: 882 + 155 = 1037.
  const int columnX[] = {420, 574, 728, 882, 1037, 1191, 1345};
  const int rowY[] = {137, 292, 446, 600, 754, 909};
  for (int c = 0; c < 7; ++c) {
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(l.cellRects[c][i], (SDL_Rect{columnX[c], rowY[i], 155, 155})) << c << "," << i;
    }
  }
  EXPECT_EQ(l.boardRect, (SDL_Rect{420, 137, 1080, 925}));
  EXPECT_EQ(l.baseRect, (SDL_Rect{420, 1062, 1080, 18}));
  EXPECT_EQ(l.hintBars[0], (SDL_Rect{431, 1064, 132, 16}));
  EXPECT_EQ(l.hintBars[6], (SDL_Rect{1356, 1064, 132, 16}));
  EXPECT_EQ(l.spriteCentreX, 77);
  EXPECT_EQ(l.spriteCentreY, 77);
  EXPECT_EQ(l.spriteRects[0], (SDL_Rect{0, 0, 155, 155}));
  EXPECT_EQ(l.spriteRects[1], (SDL_Rect{155, 0, 155, 155}));
  EXPECT_EQ(l.spriteRects[2], (SDL_Rect{310, 0, 155, 155}));
}

TEST(LayoutTest, OtherSizes) {
  struct Case {
    int w, h;
    int cellSize, discRadiusPixels, spriteCentre;
    SDL_Rect board, base, firstBar;
  };
  // The board is as wide as the window's shorter side, centred across, with its base ending at the
  // bottom edge: at 800 x 600, x is (800 - 600) / 2 = 100 and 589 + 11 = 600.
  const Case cases[] = {
      {800, 600, 85, 36, 42, {100, 76, 600, 514}, {100, 589, 600, 11}, {106, 591, 73, 9}},
      {600, 800, 85, 36, 42, {0, 276, 600, 514}, {0, 789, 600, 11}, {6, 791, 73, 9}},
      {810, 810, 115, 49, 57, {0, 103, 810, 694}, {0, 796, 810, 14}, {8, 798, 99, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    BoardLayout l;
    ComputeLayout(l, c.w, c.h);
    EXPECT_EQ(l.cellSize, c.cellSize);
    EXPECT_EQ(l.discRadiusPixels, c.discRadiusPixels);
    EXPECT_EQ(l.spriteCentreX, c.spriteCentre);
    EXPECT_EQ(l.boardRect, c.board);
    EXPECT_EQ(l.baseRect, c.base);
    EXPECT_EQ(l.hintBars[0], c.firstBar);
    // Row 0 of the layout is the top of the board.
    EXPECT_EQ(l.cellRects[0][0].y, c.board.y);
  }
}

TEST(LayoutTest, SettingTheSameSizeTwice) {
  layout = StartLayout();
  EXPECT_TRUE(SetLayoutSize(800, 600));
  EXPECT_FALSE(SetLayoutSize(800, 600));
  // The refused second call must not overwrite the previous size with 800 x 600.
  EXPECT_EQ(layout.previousWidth, 1920);
  EXPECT_EQ(layout.previousHeight, 1080);
  EXPECT_EQ(layout.spriteRects[2], (SDL_Rect{172, 0, 86, 86}));
  // CellRect counts rows from the bottom, the layout's array from the top.
  EXPECT_EQ(CellRect(0, 0).y, layout.cellRects[0][5].y);
  // The layout is a global shared with other tests, so the start size is put back.
  layout = StartLayout();
}

}  // namespace
}  // namespace tavik
