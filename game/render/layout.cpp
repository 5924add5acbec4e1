// Layout formulas. The board is anchored to the bottom of the window; a wide window centres the
// square playing area, a tall one gives its extra height to the free space above the board.
#include "render/layout.h"

#include <algorithm>

namespace tavik {
namespace {

// Turns a client size into pixel rectangles. SetLayoutSize and SetReviewBand both store their new
// input, run ComputeLayout on the shared layout and then SetSpriteRects, which must come second
// because it reads the new cell width. The sums stay in double and each edge is truncated on its
// own, so rounding errors don't add up across the board.
int32_t Trunc(double value) {
  return static_cast<int32_t>(value);
}

// The x and y of the first rectangle are not written; they keep the zeros of BoardLayout's
// initialisers.
void SetSpriteRects(BoardLayout& target) {
  int32_t w = target.cellRects[0][0].w;
  target.spriteRects[0].w = w;
  target.spriteRects[0].h = w;
  target.spriteRects[1] = {w, 0, w, w};
  target.spriteRects[2] = {2 * w, 0, w, w};
}

}  // namespace

// Filled during static initialisation, so StartLayout works on a local object and reads no mutable
// global.
BoardLayout layout = StartLayout();
bool layoutChanged = false;

namespace {
bool reviewBandShown = false;
}  // namespace

BoardLayout StartLayout() {
  BoardLayout start;
  start.windowWidth = kReferenceWidth;
  start.windowHeight = kReferenceHeight;
  ComputeLayout(start, kReferenceWidth, kReferenceHeight);
  SetSpriteRects(start);
  return start;
}

void ComputeLayout(BoardLayout& target, int32_t w, int32_t fullHeight, bool reviewBand) {
  // The review's band: a summary line and the strip, an eighth of the height in all.
  int32_t band = reviewBand ? fullHeight / 8 : 0;
  int32_t h = fullHeight - band;
  // At 1920 x 1080 without the band, unit is 154.29, xOffset 420, discRadius 66.12 and top 137.76.
  double unit = std::min(w, h) / 7.0;
  double xOffset = w > h ? static_cast<double>(w - h) * 0.5 : 0.0;
  if (reviewBand) xOffset = std::max(0.0, (w - unit * 7.0) * 0.5);
  target.cellSize = Trunc(unit);
  target.discRadius = (unit * 3.0) / 7.0;
  target.discRadiusPixels = Trunc(target.discRadius);
  double top = h - (unit * 6.0 + target.discRadius * 0.25);

  for (int c = 0; c < 7; ++c) {
    for (int i = 0; i < 6; ++i) {
      // Truncated columns start 154 or 155 pixels apart at that size (420, 574, 728, 882, 1037),
      // so a width of cellSize + 1 = 155 leaves no gap; neighbours may share a pixel.
      target.cellRects[c][i] = {Trunc(c * unit + xOffset), Trunc(i * unit + top),
                                target.cellSize + 1, target.cellSize + 1};
    }
  }

  double gap = unit * 0.5 - target.discRadius;
  int32_t barHeight = Trunc(target.discRadius * 0.25);
  for (int c = 0; c < 7; ++c) {
    target.hintBars[c] = {Trunc(gap + (c * unit + xOffset)), h - barHeight, Trunc(unit - gap * 2.0),
                          barHeight};
  }

  const SDL_Rect& first = target.cellRects[0][0];
  const SDL_Rect& last = target.cellRects[6][0];
  target.boardRect = {Trunc(xOffset), Trunc(top), last.x - first.x + last.w, Trunc(unit * 6.0)};

  // Truncating top and height separately can end boardRect a pixel early; the + 1 raises the strip
  // to meet it. At 1080 high the board ends at 137 + 925 = 1062, where the 18-pixel strip starts.
  int32_t strip = h - Trunc(unit * 6.0 + top) + 1;
  target.baseRect = {Trunc(xOffset), h - strip, target.boardRect.w, strip};

  target.spriteCentreX = target.spriteCentreY = Trunc(gap + target.discRadius);

  // Emptied first, so that without a band DrawReviewBand and ReviewMarkAt stop at the zero-sized
  // strip.
  target.reviewSummary = target.reviewStrip = {};
  if (band > 0) {
    target.reviewSummary = {target.boardRect.x, h + band / 10, target.boardRect.w, band * 2 / 5};
    target.reviewStrip = {target.boardRect.x, h + band / 2, target.boardRect.w, band * 2 / 5};
  }
}

void SetReviewBand(bool shown) {
  // DrawFrame calls this for each frame; without the early return layoutChanged would be raised
  // each time and the message rebuilt.
  if (shown == reviewBandShown) return;
  reviewBandShown = shown;
  ComputeLayout(layout, layout.windowWidth, layout.windowHeight, shown);
  SetSpriteRects(layout);
  layoutChanged = true;
}

bool SetLayoutSize(int32_t width, int32_t height) {
  if (width == layout.windowWidth && height == layout.windowHeight) return false;
  layout.previousWidth = layout.windowWidth;
  layout.previousHeight = layout.windowHeight;
  layout.windowWidth = width;
  layout.windowHeight = height;
  // Passing the current band state keeps the band through a resize during the review.
  ComputeLayout(layout, width, height, reviewBandShown);
  SetSpriteRects(layout);
  return true;
}

}  // namespace tavik
