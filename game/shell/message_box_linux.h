// Message boxes that do not fail silently: the windowing library's box first; where it cannot be
// shown (its X11 box needs X core fonts, which many desktops no longer have) the same caption and
// text through zenity, else kdialog, each started directly, without a shell.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace tavik {

enum class MessageKind { Information, Error };

// The desktop programs tried after the windowing library's box, in this order.
constexpr const char* kMessageBoxPrograms[] = {"zenity", "kdialog"};

// The argument vector that shows `text` with caption `caption` through `program`.
std::vector<std::string> MessageBoxArguments(const std::string& program, MessageKind kind,
                                             const std::string& caption, const std::string& text);

// Shows a modal box with an OK button over `owner` (may be null) and returns when it is closed.
// False when none of the three could show it. A quit signal that arrives while a desktop
// program's box is open closes that box and leaves SDL_QUIT for the main loop.
bool ShowMessageBox(MessageKind kind, const char* caption, const char* text, SDL_Window* owner);

// Only the desktop programs; false when neither could show the box.
bool ShowMessageThroughPrograms(MessageKind kind, const char* caption, const char* text);

}  // namespace tavik
