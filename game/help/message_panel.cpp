// The message panel: its state, its keys and its drawing.
#include "help/message_panel.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "help/overlay_panel.h"
#include "render/font_file.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/ticks.h"

namespace tavik {
namespace {

constexpr const char* kCaption = "Tavik";

struct Panel {
  bool open = false;
  MessageKind kind = MessageKind::Information;
  std::string text;
  bool okPressed = false;  // a left press began on OK
};

Panel panel;

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

int LineHeight() {
  return std::max(16, std::min(layout.windowWidth, layout.windowHeight) / 22);
}

void Close() {
  panel = {};
  game.redrawNeeded = true;
}

bool Inside(const SDL_Rect& rect, int x, int y) {
  SDL_Point point = {x, y};
  return SDL_PointInRect(&point, &rect);
}

// The largest font, up to the prompt's size, in which every line fits the panel's width.
TTF_Font* FittingFont(const std::vector<std::string>& lines, int width) {
  int size = LineHeight() * 7 / 10;
  TTF_Font* font = OverlayFont(size);
  if (!font) return nullptr;
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0) widest = std::max(widest, w);
  }
  if (widest <= width) return font;
  return OverlayFont(size * width / widest);
}

}  // namespace

void ShowMessage(MessageKind kind, const char* text) {
  // The box blocks the loop: the game stands still until it closes.
  game.BeginModal(CurrentTicks());
  bool shown = ShowMessageBox(kind, kCaption, text, mainWindow);
  game.EndModal(CurrentTicks());
  if (shown) {
    game.redrawNeeded = true;  // the window shows its last frame again
    return;
  }
  OpenMessagePanel(kind, text);
}

void OpenMessagePanel(MessageKind kind, const std::string& text) {
  // Without a font the panel shows no text; the words still reach someone.
  if (fontPath.empty()) std::fprintf(stderr, "tavik: %s\n", text.c_str());
  panel = {true, kind, text, false};
  game.redrawNeeded = true;
}

bool MessagePanelOpen() {
  return panel.open;
}

const std::string& MessagePanelText() {
  return panel.text;
}

SDL_Rect MessagePanelRect() {
  int w = layout.windowWidth;
  int h = layout.windowHeight;
  int line = LineHeight();
  int rows = static_cast<int>(TextLines(panel.text).size()) + 3;  // caption, text, gap, OK
  SDL_Rect rect = {w / 20, 0, w - w / 10, line * rows + line / 2};
  rect.y = (h - rect.h) / 2;
  return rect;
}

SDL_Rect MessagePanelOkRect() {
  SDL_Rect rect = MessagePanelRect();
  int line = LineHeight();
  return {rect.x + (rect.w - 3 * line) / 2, rect.y + rect.h - line * 3 / 2, 3 * line, line};
}

bool HandleMessagePanelEvent(const SDL_Event& event) {
  if (!panel.open) return false;
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
        case SDLK_SPACE:
          Close();
          break;
        default:
          break;
      }
      return true;
    case SDL_TEXTINPUT:
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        panel.okPressed = Inside(MessagePanelOkRect(), event.button.x, event.button.y);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && panel.okPressed &&
          Inside(MessagePanelOkRect(), event.button.x, event.button.y)) {
        Close();
      }
      return true;
    default:
      // Key releases still reach the game, so that it knows no key is held any more.
      return false;
  }
}

void DrawMessagePanel(SDL_Renderer* renderer) {
  if (!panel.open) return;
  SDL_Rect rect = MessagePanelRect();
  DrawPanel(renderer, rect, kPanelFill);
  int line = LineHeight();
  std::vector<std::string> lines = TextLines(panel.text);
  SDL_Rect row = {rect.x + line / 2, rect.y + line / 2, rect.w - line, line};
  TTF_Font* font = FittingFont(lines, row.w);
  DrawTextLine(renderer, font, kCaption, row);
  for (const std::string& text : lines) {
    row.y += line;
    DrawTextLine(renderer, font, text, row);
  }
  SDL_Rect ok = MessagePanelOkRect();
  DrawPanel(renderer, ok, kPanelHighlight);
  int width = 0;
  if (font) TTF_SizeUTF8(font, "OK", &width, nullptr);
  SDL_Rect label = {ok.x + (ok.w - width) / 2, ok.y, ok.w, ok.h};
  DrawTextLine(renderer, font, "OK", label);
}

}  // namespace tavik
