// Every pixel rectangle of the window, derived from its client size: the board's cells, the
// board and base strip, the hint bars and the sprite rectangles. One layout for the program.
#pragma once

#include <SDL_rect.h>

#include <cstdint>

namespace tavik {

struct BoardLayout {
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  int32_t previousWidth = 0;
  int32_t previousHeight = 0;
  int32_t cellSize = 0;
  double discRadius = 0;
  int32_t discRadiusPixels = 0;
  SDL_Rect cellRects[7][6] = {};  // [column][row], row 0 is the TOP row of the board
  SDL_Rect boardRect = {};
  SDL_Rect baseRect = {};
  SDL_Rect hintBars[7] = {};
  SDL_Rect spriteRects[3] = {};  // board cell with hole, red disc, yellow disc
  // The review's band under the board (empty outside the review): its summary line, then the
  // timeline strip of marks, one per move.
  SDL_Rect reviewSummary = {};
  SDL_Rect reviewStrip = {};
  int32_t spriteCentreX = 0;
  int32_t spriteCentreY = 0;
};

constexpr int32_t kReferenceWidth = 1920;
constexpr int32_t kReferenceHeight = 1080;

extern BoardLayout layout;

// The layout changed size since the message text was last rebuilt for it.
extern bool layoutChanged;

// The program-start layout: 1920 x 1080, previous size 0 x 0.
BoardLayout StartLayout();

// Fills every field but the sizes and sprite rectangles from a client size; `reviewBand` makes
// the board smaller to leave the review's band free under it.
void ComputeLayout(BoardLayout& target, int32_t width, int32_t height, bool reviewBand = false);

// Whether `layout` leaves the review's band; changing it recomputes the layout at its size.
void SetReviewBand(bool shown);

// Recomputes `layout` for a new client size; false, and nothing changed, for the current size.
bool SetLayoutSize(int32_t width, int32_t height);

// The rectangle of record row `row` (0 = bottom) of `column`.
inline const SDL_Rect& CellRect(int column, int row) {
  return layout.cellRects[column][5 - row];
}

}  // namespace tavik
