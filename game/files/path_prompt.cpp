// The typed-path prompt: its state, its keys and its panel.
#include "files/path_prompt.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "help/overlay_panel.h"
#include "render/layout.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

// Keeps the single typed-path prompt in the static `prompt`. StartPathPrompt fills it,
// HandlePathPromptEvent feeds text and keys into it, and Finish closes it and hands the result to
// the stored handler, with an empty path standing for a cancel. DrawPathPrompt paints the panel
// from the same state, and changes to that state ask for a redraw.
struct Prompt {
  bool active = false;
  FileDialogKind kind = FileDialogKind::Load;
  FileDialogHandler handler = nullptr;
  std::string text;
};

Prompt prompt;

// The prompt is closed before the handler runs, so a handler that starts another prompt does not
// have it closed again here. `path` must not refer to prompt.text, which is cleared first.
void Finish(const std::string& path) {
  prompt.active = false;
  prompt.text.clear();
  game.redrawNeeded = true;
  if (prompt.handler) prompt.handler(prompt.kind, path);
}

// For "aé" (bytes 61 C3 A9) the loop drops A9 and the last step drops C3, which leaves "a". An
// empty text stays empty.
void RemoveLastCharacter(std::string& text) {
  // Step back over UTF-8 continuation bytes to the start of the last character.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
    text.pop_back();
  }
  if (!text.empty()) text.pop_back();
}

void Append(const char* typed) {
  for (const char* c = typed; *c; ++c) {
    // The cast lets UTF-8 bytes from 0x80 up through; as signed chars they would be negative and
    // fail the test. Control characters and DEL are dropped.
    if (static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F) prompt.text += *c;
  }
}

void PasteFirstLine() {
  char* clipboard = SDL_GetClipboardText();
  if (!clipboard) return;
  std::string text = clipboard;
  SDL_free(clipboard);
  // With no line break find_first_of gives npos, and substr then takes the whole text.
  Append(text.substr(0, text.find_first_of("\r\n")).c_str());
}

void HandleKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Return on an empty text leaves the prompt open, because an empty path would reach the
      // handler as a cancel.
      if (!prompt.text.empty()) Finish(ResolveTypedPath(prompt.text));
      return;
    case SDLK_ESCAPE:
      Finish("");
      return;
    case SDLK_BACKSPACE:
      RemoveLastCharacter(prompt.text);
      break;
    case SDLK_v:
      // A plain v arrives as text input, so only Ctrl+V is handled here.
      if (!(key.mod & KMOD_CTRL)) return;
      PasteFirstLine();
      break;
    default:
      return;
  }
  game.redrawNeeded = true;
}

std::string HomeFolder() {
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

void StartPathPrompt(FileDialogKind kind, FileDialogHandler handler) {
  prompt = {true, kind, handler, ""};
  SDL_StartTextInput();
  game.redrawNeeded = true;
}

bool PathPromptActive() {
  return prompt.active;
}

const std::string& PathPromptText() {
  return prompt.text;
}

bool HandlePathPromptEvent(const SDL_Event& event) {
  if (!prompt.active) return false;
  switch (event.type) {
    case SDL_TEXTINPUT:
      Append(event.text.text);
      game.redrawNeeded = true;
      return true;
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return true;
    default:
      // Key releases still reach the game, so that it knows no key is held any more.
      return false;
  }
}

void DrawPathPrompt(SDL_Renderer* renderer) {
  if (!prompt.active) return;
  int w = layout.windowWidth;
  int h = layout.windowHeight;
  // In a window of 1100 by 880 a line is 880 / 22 = 40 pixels, so the panel is 990 by 160 at y
  // 360: three rows with half a line above and below.
  int line = std::max(16, std::min(w, h) / 22);
  SDL_Rect panel = {w / 20, 0, w - w / 10, line * 4};
  panel.y = (h - panel.h) / 2;
  DrawPanel(renderer, panel, kPanelFill);

  TTF_Font* font = OverlayFont(line * 7 / 10);
  SDL_Rect row = {panel.x + line / 2, panel.y + line / 2, panel.w - line, line};
  bool save = prompt.kind == FileDialogKind::Save;
  DrawTextLine(renderer, font,
               save ? "Save game: type the file's path" : "Load game: type the file's path", row);
  row.y += line;
  SDL_Rect field = {row.x, row.y, row.w, row.h};
  DrawPanel(renderer, field, kPanelHighlight);
  field.x += line / 4;
  field.w -= line / 2;
  DrawTextLine(renderer, font, prompt.text + "_", field, /*keepEnd=*/true);
  row.y += line;
  DrawTextLine(renderer, font, "Return: OK    Escape: Cancel", row);
}

std::string ResolveTypedPath(const std::string& typed) {
  if (typed.empty() || typed[0] == '/') return typed;
  if (typed == "~") return HomeFolder();
  // substr(1) keeps the slash, so "~/a" becomes the home folder plus "/a". "~ann/a" matches
  // neither test and counts as a relative path.
  if (typed.rfind("~/", 0) == 0) return HomeFolder() + typed.substr(1);
  char folder[PATH_MAX];
  if (!getcwd(folder, sizeof folder)) return typed;
  return std::string(folder) + "/" + typed;
}

}  // namespace tavik
