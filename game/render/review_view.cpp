// Drawing the review: discs from the reviewed moves, the hint bars from the values of the shown
// position, and the band with the summary and the strip.
#include "render/review_view.h"

#include <algorithm>
#include <string>

#include "help/overlay_panel.h"
#include "model/game.h"
#include "render/board_marks.h"
#include "render/hint_bars.h"
#include "render/layout.h"
#include "render/palette.h"
#include "render/theme.h"

namespace tavik {
namespace {

constexpr SDL_Color kUnknownMark = {80, 80, 80, 255};
constexpr SDL_Color kProgress = {128, 128, 255, 255};
constexpr SDL_Color kFrame = {255, 255, 255, 255};

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
  SDL_RenderFillRect(renderer, &rect);
}

SDL_Rect MarkRect(const Game& game, int index) {
  const SDL_Rect& strip = layout.reviewStrip;
  int count = std::max(1, game.review.MoveCount());
  int left = strip.x + strip.w * index / count;
  int right = strip.x + strip.w * (index + 1) / count;
  return {left, strip.y, std::max(1, right - left), strip.h};
}

// The letter a mark carries besides its colour: who wins after the move, or a draw.
const char* ValueLetter(int32_t value) {
  switch (value) {
    case kValueFirstWins:
      return "Y";
    case kValueSecondWins:
      return "R";
    case kValueDraw:
      return "D";
    default:
      return "";
  }
}

void DrawMark(SDL_Renderer* renderer, const Game& game, int index, TTF_Font* font) {
  const GameReview& review = game.review;
  SDL_Rect rect = MarkRect(game, index);
  // The lower part carries the value; the upper part the flag of a mistake or an inaccuracy.
  int flagHeight = rect.h * 2 / 5;
  SDL_Rect value = {rect.x + 1, rect.y + flagHeight, std::max(1, rect.w - 2), rect.h - flagHeight};
  int32_t after = review.ValueAfter(index);
  Fill(renderer, value,
       after == kValueUnknown ? kUnknownMark : PaletteRgb(HintBarColour(after, false, false)));
  if (font && value.w >= 8) {
    DrawTextLine(renderer, font, ValueLetter(after),
                 {value.x + value.w / 4, value.y, value.w, value.h}, false, {0, 0, 0, 255});
  }
  Verdict verdict = review.VerdictOf(index);
  if (verdict == Verdict::Mistake || verdict == Verdict::Inaccuracy) {
    SDL_Rect flag = {rect.x + 1, rect.y, std::max(1, rect.w - 2), flagHeight - 1};
    Fill(renderer, flag,
         verdict == Verdict::Mistake ? SDL_Color{255, 0, 0, 255} : SDL_Color{255, 128, 0, 255});
    if (font) {
      DrawTextLine(renderer, font, verdict == Verdict::Mistake ? "!" : "?",
                   {flag.x + flag.w / 3, flag.y, flag.w, flag.h});
    }
  }
  if (index + 1 == review.Shown()) DrawFrameRect(renderer, rect, 2, kFrame);
}

// The font for the summary (and the strip's letters): as high as the line allows, smaller when
// the text would not fit its width. Sizes scale the width about linearly.
TTF_Font* SummaryFont(const std::string& text) {
  int size = layout.reviewSummary.h * 7 / 10;
  TTF_Font* font = OverlayFont(size);
  int width = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0 ||
      width <= layout.reviewSummary.w) {
    return font;
  }
  return OverlayFont(std::max(8, size * layout.reviewSummary.w / width - 1));
}

}  // namespace

void DrawReviewDiscs(SDL_Renderer* renderer, const Game& game) {
  const GameReview& review = game.review;
  int heights[kColumns] = {};
  for (int i = 0; i < review.Shown(); ++i) {
    int column = review.ColumnOf(i);
    int row = heights[column]++;
    if (row >= kRows) continue;
    SDL_Rect cell = CellRect(column, row);
    SDL_Rect square = {cell.x, cell.y, cell.w - 1, cell.h};
    Fill(renderer, square, PaletteRgb(i % 2 == 0 ? Yellow : Red));
    // The themes that tell the discs apart by shape ring the second player's.
    if (i % 2 == 1 && LookOf(game.theme).ringed) {
      FillRing(renderer, cell.x + layout.spriteCentreX, cell.y + layout.spriteCentreY,
               RingRadius(layout.discRadius), 0, PaletteRgb(Black));
    }
  }
}

void DrawReviewBand(SDL_Renderer* renderer, const Game& game) {
  const GameReview& review = game.review;
  // The hint bars show the engine's values of the shown position's columns.
  if (review.Shown() < review.MoveCount()) {
    const PositionValues& values = review.ValuesBefore(review.Shown());
    for (int c = 0; c < kColumns; ++c) {
      int32_t value = values.known ? values.values[c] : kValueUnknown;
      bool full = value == kValueFull;
      bool busy = game.ReviewAnalysisRunning();
      SDL_Color colour = PaletteRgb(HintBarColour(full ? 0 : value, full, busy));
      Fill(renderer, layout.hintBars[c], colour);
      int32_t mover = review.Shown() % 2 == 0 ? 1 : 2;
      DrawHintMarkText(renderer, layout.hintBars[c], HintMark(full ? 0 : value, mover, full, busy),
                       colour);
    }
  }
  if (layout.reviewStrip.h <= 0) return;
  std::string summary = review.Summary();
  if (game.ReviewAnalysisFailed()) summary += " (the engine gave no values)";
  TTF_Font* font = SummaryFont(summary);
  if (font) DrawTextLine(renderer, font, summary, layout.reviewSummary);
  for (int i = 0; i < review.MoveCount(); ++i) DrawMark(renderer, game, i, font);
  // The progress of the analysis: a line under the strip, as long as the share analysed.
  const SDL_Rect& strip = layout.reviewStrip;
  int analysed = review.AnalysedCount();
  if (review.MoveCount() > 0 && analysed < review.MoveCount()) {
    Fill(renderer, {strip.x, strip.y + strip.h, strip.w * analysed / review.MoveCount(), 3},
         kProgress);
  }
}

int ReviewMarkAt(const Game& game, int x, int y) {
  const SDL_Rect& strip = layout.reviewStrip;
  if (!game.InReview() || strip.w <= 0 || y < strip.y || y >= strip.y + strip.h) return -1;
  for (int i = 0; i < game.review.MoveCount(); ++i) {
    SDL_Rect rect = MarkRect(game, i);
    if (x >= rect.x && x < rect.x + rect.w) return i;
  }
  return -1;
}

}  // namespace tavik
