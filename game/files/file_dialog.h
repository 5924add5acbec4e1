// Asking the person for a path to load or save: the desktop's own file dialog (zenity, else
// kdialog) runs as a child process while the game keeps drawing; where neither can be run, a
// line in the game window takes the typed path. One dialog at a time.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace tavik {

enum class FileDialogKind { Load, Save };

// Called on the main thread with the chosen path, or an empty one when the person cancelled.
using FileDialogHandler = void (*)(FileDialogKind kind, const std::string& path);

// The desktop dialogs tried in this order.
constexpr const char* kDialogPrograms[] = {"zenity", "kdialog"};

// The argument vector that runs `program` as the dialog of `kind`; `owner` is the X11 window
// the dialog stays above (0: none).
std::vector<std::string> DialogArguments(const std::string& program, FileDialogKind kind,
                                         unsigned long owner);

// Starts asking; false (and nothing started) while a dialog is already open.
bool AskForPath(FileDialogKind kind, FileDialogHandler handler);

// True while a desktop dialog or the in-window prompt is open.
bool FileDialogOpen();

// Takes the event by which a finished desktop dialog reports back, and calls the handler (or
// tries the next dialog when this one could not be shown). False for any other event.
bool HandleFileDialogEvent(const SDL_Event& event);

}  // namespace tavik
