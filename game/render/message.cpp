// Choosing, fitting, rendering and drawing the message text.
#include "render/message.h"

#include <algorithm>

#include "model/game_record.h"
#include "render/font_file.h"
#include "render/layout.h"
#include "render/palette.h"

namespace tavik {

// Keeps the message as one texture of the board's size and rebuilds it only when the kind or the
// layout changes or no texture exists. UpdateMessageTexture takes the lines for the kind, searches
// for a font size, renders each line to its own surface and stacks these on a transparent canvas,
// which becomes the texture. DrawMessage then just copies it, so it must run after the update.
// None takes the same path and yields an empty, fully transparent texture.
SDL_Texture* messageTexture = nullptr;
MessageKind lastMessageKind = None;

namespace {

constexpr int kLargestSize = 512;

// True when every line can be measured and the block stays below `limit` both ways.
bool LinesFit(TTF_Font* font, const std::vector<std::string>& lines, int limit) {
  // An empty list measures 0 x 0 and so fits any positive limit.
  int widest = 0;
  int total = 0;
  for (const std::string& line : lines) {
    int w = 0;
    int h = 0;
    if (TTF_SizeText(font, line.c_str(), &w, &h) != 0) return false;
    widest = std::max(widest, w);
    total += h;
  }
  return widest < limit && total < limit;
}

}  // namespace

const std::vector<std::string>& MessageLines(MessageKind kind) {
  // Indexed by the value of MessageKind, so the order must follow the enum. The " " entry is a
  // spacer that takes up a line's height in both fitting and stacking.
  static const std::vector<std::string> kLines[] = {
      {},
      {"Welcome", "to", "Tavik", " ", "Press F1 for help"},
      {"You", "win"},
      {"Game", "over"},
  };
  return kLines[kind];
}

MessageKind ChooseMessage(const GameRecord& r) {
  // Tested first, so the welcome stays up in the demonstration even when its game is over or being
  // cleared.
  if (r.mode == Demo) return Welcome;
  if (r.clearing || !r.gameOver) return None;
  if (r.won && r.humanWon) return YouWin;
  return GameOver;
}

int LastFittingSize(const std::function<bool(int size)>& fits) {
  // Sizes 1..first are known to fit and those above first + count are ruled out. If 300 is the
  // largest that fits, 257 passes (first 257, count 255), 385 and 321 fail (count 127, then 63),
  // 289 passes, and so on until first is 300. At most ten sizes are tried.
  int first = 0;
  int count = kLargestSize;
  while (count > 0) {
    int half = count / 2;
    int mid = first + half;
    if (fits(mid + 1)) {
      first = mid + 1;
      count = count - half - 1;
    } else {
      count = half;
    }
  }
  return first;  // the size of index first - 1, or 0 when none fits
}

int FitFontSize(const std::vector<std::string>& lines, int limit) {
  return LastFittingSize([&](int size) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    // With a font that never opens the search ends at 512; UpdateMessageTexture then fails to open
    // that size too and leaves without a texture.
    if (!font) return true;
    bool fits = LinesFit(font, lines, limit);
    TTF_CloseFont(font);
    return fits;
  });
}

SDL_Surface* RenderOutlinedLine(TTF_Font* font, const std::string& text, int outline) {
  // The lines share one font, which still carries the outline set for the line before.
  TTF_SetFontOutline(font, 0);
  SDL_Surface* white = TTF_RenderText_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontOutline(font, outline);
  SDL_Surface* black = TTF_RenderText_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
  if (white && black) {
    SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_BLEND);
    // The outlined surface has `outline` extra pixels on each side, so this offset centres the
    // white text in it. The caller owns the returned surface.
    SDL_Rect at{outline, outline, white->w, white->h};
    SDL_BlitSurface(white, nullptr, black, &at);
  }
  SDL_FreeSurface(white);
  if (!white && black) {
    SDL_FreeSurface(black);
    return nullptr;
  }
  return black;
}

void ReleaseMessageTexture() {
  if (messageTexture) SDL_DestroyTexture(messageTexture);
  messageTexture = nullptr;
}

void UpdateMessageTexture(SDL_Renderer* renderer, MessageKind kind) {
  if (messageTexture && (layoutChanged || kind != lastMessageKind)) ReleaseMessageTexture();
  lastMessageKind = kind;
  if (messageTexture) return;

  const SDL_Rect& board = layout.boardRect;
  const std::vector<std::string>& lines = MessageLines(kind);
  // The outline is not measured: on a board 1080 wide the limit is 810, and a 13-pixel outline
  // adds 26 to a line's width.
  int size = FitFontSize(lines, static_cast<int>(board.w * 0.75));
  std::vector<SDL_Surface*> rendered;
  if (size > 0) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) return;  // no text this frame; the next drawn frame tries again
    int outline = board.w / 80;
    for (const std::string& line : lines) {
      if (SDL_Surface* surface = RenderOutlinedLine(font, line, outline)) {
        rendered.push_back(surface);
      }
    }
    TTF_CloseFont(font);
  }

  // The masks are those of the sprite surface, so the palette's pixel values can be used here
  // unconverted. The minimum of 1 avoids a surface without pixels.
  SDL_Surface* canvas = SDL_CreateRGBSurface(0, std::max(board.w, 1), std::max(board.h, 1), 32,
                                             0xff0000, 0xff00, 0xff, 0xff000000);
  if (canvas) {
    SDL_FillRect(canvas, nullptr, palette.pixels[Transparent]);
    int total = 0;
    for (SDL_Surface* surface : rendered) total += surface->h;
    // Negative when the block is higher than the board; SDL then clips the blits.
    int y = (board.h - total) / 2;
    for (SDL_Surface* surface : rendered) {
      SDL_Rect at{(board.w - surface->w) / 2, y, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, canvas, &at);
      y += surface->h;
    }
    messageTexture = SDL_CreateTextureFromSurface(renderer, canvas);
    if (messageTexture) SDL_SetTextureBlendMode(messageTexture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(canvas);
  }
  for (SDL_Surface* surface : rendered) SDL_FreeSurface(surface);
  // After a failure the flag stays set and the texture null, so the next call tries again.
  if (messageTexture) layoutChanged = false;
}

void DrawMessage(SDL_Renderer* renderer) {
  if (!messageTexture) return;
  int w = 0;
  int h = 0;
  if (SDL_QueryTexture(messageTexture, nullptr, nullptr, &w, &h) != 0) return;
  const SDL_Rect& board = layout.boardRect;
  SDL_Rect at{board.x + (board.w - w) / 2, board.y + (board.h - h) / 2, w, h};
  SDL_RenderCopy(renderer, messageTexture, nullptr, &at);
}

}  // namespace tavik
