// Panels over the board for the in-window menu and the typed-path prompt: a framed box and
// single lines of text in the game's font.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace tavik {

constexpr SDL_Color kPanelFill = {0, 0, 128, 255};
constexpr SDL_Color kPanelHighlight = {0, 0, 255, 255};
constexpr SDL_Color kPanelFrame = {128, 128, 255, 255};
constexpr SDL_Color kPanelText = {255, 255, 255, 255};

// The game's font for text `pixelHeight` high, kept open for later frames; nullptr when the
// game has no font.
TTF_Font* OverlayFont(int pixelHeight);

void DrawPanel(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color fill);

// `text` from the left edge of `row`, centred in its height. Text wider than the row is cut:
// `keepEnd` shows its end (a path being typed), otherwise its start.
void DrawTextLine(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                  const SDL_Rect& row, bool keepEnd = false, SDL_Color colour = kPanelText);

}  // namespace tavik
