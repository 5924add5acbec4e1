// The frame. Discs in the board are plain squares under the board face; the face's round hole,
// whose rim is partly transparent, turns each square into a smoothly edged disc.
#include "render/frame.h"

#include <string>

#include "bridge/engine_library.h"
#include "help/desktop_commands.h"
#include "model/game.h"
#include "render/board_marks.h"
#include "render/cursor_preview.h"
#include "render/falling_discs.h"
#include "render/hint_bars.h"
#include "render/layout.h"
#include "render/message.h"
#include "render/palette.h"
#include "render/review_view.h"
#include "render/sprite_sheet.h"
#include "render/status_line.h"
#include "render/theme.h"
#include "render/thinking_mark.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

void FillRect(SDL_Renderer* renderer, SDL_Rect rect, Colour colour) {
  SDL_Color rgb = PaletteRgb(colour);
  SDL_SetRenderDrawColor(renderer, rgb.r, rgb.g, rgb.b, 255);
  SDL_RenderFillRect(renderer, &rect);
}

SDL_Rect OnePixelNarrower(SDL_Rect rect) {
  --rect.w;
  return rect;
}

// Drops a sheet made for another cell size or theme and builds one for the current layout.
void EnsureSpriteSheet(SDL_Renderer* renderer, Theme theme) {
  const SDL_Rect& cell = layout.cellRects[0][0];
  int w = 0;
  int h = 0;
  if (spriteSheet && paletteTheme != theme) {
    SDL_DestroyTexture(spriteSheet);
    spriteSheet = nullptr;
  }
  paletteTheme = theme;
  if (spriteSheet && SDL_QueryTexture(spriteSheet, nullptr, nullptr, &w, &h) == 0 &&
      (w != 3 * cell.w || h != cell.h)) {
    SDL_DestroyTexture(spriteSheet);
    spriteSheet = nullptr;
  }
  if (!spriteSheet) BuildSpriteSheet(renderer);
}

void DrawBoardDiscs(SDL_Renderer* renderer, const Game& game) {
  const GameRecord& gameRecord = game.gameRecord;
  bool blinkOn = game.BlinkOn();
  bool ringed = LookOf(game.theme).ringed;
  for (int i = 0; i < 6; ++i) {
    for (int c = 0; c < 7; ++c) {
      uint32_t index = CellIndex(c, 5 - i);
      uint32_t v = gameRecord.cells[index];
      if (v != 1 && v != 2) continue;
      Colour colour = v == 1 ? Yellow : Red;
      if (blinkOn && gameRecord.winningCells[index]) colour = Black;
      const SDL_Rect& cell = layout.cellRects[c][i];
      FillRect(renderer, OnePixelNarrower(cell), colour);
      if (ringed && colour == Red) {
        SDL_Color black = PaletteRgb(Black);
        FillRing(renderer, cell.x + layout.spriteCentreX, cell.y + layout.spriteCentreY,
                 RingRadius(layout.discRadius), 0, black);
      }
    }
  }
}

void DrawBoardFace(SDL_Renderer* renderer) {
  if (!spriteSheet) return;
  for (int i = 0; i < 6; ++i) {
    for (int c = 0; c < 7; ++c) {
      SDL_RenderCopy(renderer, spriteSheet, &layout.spriteRects[0], &layout.cellRects[c][i]);
    }
  }
}

// The bar's mark, and how soon the column wins or loses once the exact scores are in: "W in 7"
// (the mover wins with their 7th disc from now), "L in 4" (the opponent wins with their 4th).
std::string HintText(int32_t value, const GameRecord& r, int column, bool full, bool busy) {
  std::string text = HintMark(value, r.currentPlayer, full, busy);
  const WorkerShared& shared = *r.shared;
  if (full || value == 0 || value == -1 || !shared.scoresKnown.load()) return text;
  int32_t score = shared.columnScores[column].load();
  if (score == 0 || score > kCells || score < -kCells) return text;
  return text + " in " + std::to_string(DiscsToTheEnd(score, static_cast<int32_t>(r.moveCount)));
}

void DrawHintBars(SDL_Renderer* renderer, const GameRecord& r) {
  if (!r.showHints || r.gameOver || r.clearing) return;
  bool busy = EngineBusy();
  for (int c = 0; c < 7; ++c) {
    int32_t value = r.columnValues[c].load();
    bool full = r.columnHeights[c] >= kRows;
    Colour colour = HintBarColour(value, full, busy);
    FillRect(renderer, layout.hintBars[c], colour);
    DrawHintMarkText(renderer, layout.hintBars[c], HintText(value, r, c, full, busy).c_str(),
                     PaletteRgb(colour));
  }
}

}  // namespace

bool DrawFrame(const Game& game) {
  SDL_Renderer* renderer = mainRenderer;
  if (!renderer) return false;

  // The review shows its own position and no message; the board makes room for its band.
  bool review = game.InReview();
  SetReviewBand(review);
  if (!review) UpdateMessageTexture(renderer, ChooseMessage(game.gameRecord));
  EnsureSpriteSheet(renderer, game.theme);

  SDL_Color black = PaletteRgb(Black);
  SDL_SetRenderDrawColor(renderer, black.r, black.g, black.b, 255);
  SDL_RenderClear(renderer);
  FillRect(renderer, OnePixelNarrower(layout.boardRect), Cyan);
  DrawMenuSign(renderer, DrawStatusLine(renderer, game));
  if (review) {
    DrawReviewDiscs(renderer, game);
  } else {
    DrawThinkingMark(renderer, game);
    DrawCursorPreview(renderer, game);
    DrawFallingDiscs(renderer, game);
    DrawBoardDiscs(renderer, game);
  }
  DrawBoardFace(renderer);
  if (!review) DrawWinningOutline(renderer, game);
  FillRect(renderer, OnePixelNarrower(layout.baseRect), Blue);
  if (review) {
    DrawReviewBand(renderer, game);
  } else {
    DrawHintBars(renderer, game.gameRecord);
    DrawHintMark(renderer, game);
    DrawMessage(renderer);
  }
  DrawDesktopOverlays(renderer);
  SDL_RenderPresent(renderer);
  return true;
}

void ReleaseRenderResources() {
  ReleaseMessageTexture();
  if (spriteSheet) SDL_DestroyTexture(spriteSheet);
  spriteSheet = nullptr;
}

}  // namespace tavik
