// Copy and paste of move strings through the windowing library's clipboard.
#include "files/clipboard.h"

#include <SDL.h>

#include <algorithm>

#include "shell/app_state.h"

namespace tavik {

bool CopyMoveString() {
  return SDL_SetClipboardText(game.gameRecord.moves) == 0;
}

std::string ReadClipboardText() {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result = text;
  // SDL allocated this text and the caller must release it with SDL_free, so it is copied into
  // `result` first.
  SDL_free(text);
  return result;
}

bool IsMoveString(std::string_view text) {
  // all_of is true for an empty range, so the emptiness test is what refuses "". "4435" passes;
  // "44\n" fails on its line end.
  return !text.empty() && std::all_of(text.begin(), text.end(), IsMoveCharacter);
}

void PasteMoveString() {
  std::string text = ReadClipboardText();
  if (IsMoveString(text)) {
    game.LoadMoveString(text);
    return;
  }
  game.Beep();
  // A failed read also arrives here as an empty text and gets the first note.
  game.ShowNote(text.empty() ? "The clipboard is empty" : "The clipboard holds no moves");
}

}  // namespace tavik
