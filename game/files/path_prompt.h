// The file dialog of last resort: a panel over the board in which the person types a path.
// Return confirms, Escape cancels, Backspace deletes, Ctrl+V pastes. While it is open it takes
// every key press and mouse button, so typing a digit drops no disc.
#pragma once

#include <SDL.h>

#include <string>

#include "files/file_dialog.h"

namespace tavik {

void StartPathPrompt(FileDialogKind kind, FileDialogHandler handler);

bool PathPromptActive();

// The text typed so far.
const std::string& PathPromptText();

// Takes an event while the prompt is open; true when the prompt used it.
bool HandlePathPromptEvent(const SDL_Event& event);

// Draws the panel when the prompt is open.
void DrawPathPrompt(SDL_Renderer* renderer);

// A typed path as the file functions take it: "~" and "~/..." from the person's home folder,
// a relative path from the working folder.
std::string ResolveTypedPath(const std::string& typed);

}  // namespace tavik
