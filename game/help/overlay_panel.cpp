// Drawing of overlay panels and their text.
#include "help/overlay_panel.h"

#include <algorithm>

#include "render/font_file.h"

namespace tavik {
namespace {

// The menu, the prompt, the panels, the status line and the hint marks each use one size; a
// slot for each keeps them open without reopening.
struct CachedFont {
  int size = 0;
  TTF_Font* font = nullptr;
};
constexpr int kFontSlots = 6;
CachedFont cachedFonts[kFontSlots];
// The slot that the next newly opened font takes. Slots are replaced in turn, whether or not their
// font is still in use.
int nextSlot = 0;

}  // namespace

// The cache owns the font it returns. A call with a size not yet held may close an earlier font,
// the seventh distinct size closing the first, so callers ask again for each drawing instead of
// keeping the pointer.
TTF_Font* OverlayFont(int pixelHeight) {
  if (fontPath.empty() || !TTF_WasInit()) return nullptr;
  int size = std::max(8, pixelHeight);
  for (const CachedFont& cached : cachedFonts) {
    if (cached.font && cached.size == size) return cached.font;
  }
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
  if (!font) return nullptr;
  // The slot is touched only after the open succeeded, so a failed open leaves the cached fonts
  // usable.
  CachedFont& slot = cachedFonts[nextSlot];
  nextSlot = (nextSlot + 1) % kFontSlots;
  if (slot.font) TTF_CloseFont(slot.font);
  slot = {size, font};
  return font;
}

void DrawPanel(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color fill) {
  // The alpha of `fill` is not used; panels are drawn with 255.
  SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
  SDL_RenderFillRect(renderer, &rect);
  SDL_SetRenderDrawColor(renderer, kPanelFrame.r, kPanelFrame.g, kPanelFrame.b, 255);
  SDL_RenderDrawRect(renderer, &rect);
}

void DrawTextLine(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                  const SDL_Rect& row, bool keepEnd, SDL_Color colour) {
  if (!font || text.empty() || row.w <= 0) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) {
    // Clipping keeps the glyphs unscaled: a 300 pixel text in a 200 pixel row gives a source 200
    // wide, from x = 0, or from x = 100 with `keepEnd`.
    SDL_Rect source = {0, 0, std::min(surface->w, row.w), std::min(surface->h, row.h)};
    if (keepEnd) source.x = surface->w - source.w;
    source.y = (surface->h - source.h) / 2;
    SDL_Rect target = {row.x, row.y + (row.h - source.h) / 2, source.w, source.h};
    SDL_RenderCopy(renderer, texture, &source, &target);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

}  // namespace tavik
