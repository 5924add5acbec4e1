// Move strings on the desktop's clipboard (on X11 the CLIPBOARD selection), as plain text.
#pragma once

#include <string>
#include <string_view>

namespace tavik {

// Puts the game's move string on the clipboard (an empty text for a game without moves).
// True when the clipboard took it.
bool CopyMoveString();

// The clipboard's text, or an empty string when it holds none.
std::string ReadClipboardText();

// True for a text of one or more characters, each 1..7 and nothing else.
bool IsMoveString(std::string_view text);

// Loads the clipboard's text as the game when it is a move string; anything else (nothing, a
// space, a line end, a letter) changes nothing but a beep and a note on the status line.
void PasteMoveString();

}  // namespace tavik
