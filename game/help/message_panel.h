// The game's messages to the person ("Error loading game.", About, ...): a message box, and
// where no box can be shown at all, a panel in the game window with the caption, the text and an
// OK button. While the panel is open it takes every key press and mouse button; Return, Escape,
// Space or a click on OK close it.
#pragma once

#include <SDL.h>

#include <string>

#include "shell/message_box_linux.h"

namespace tavik {

// Shows `text` with caption "Tavik": a modal box over the game window when one can be shown
// (returns when it is closed), else the panel (returns at once; the main loop keeps it).
void ShowMessage(MessageKind kind, const char* text);

// Opens the panel directly.
void OpenMessagePanel(MessageKind kind, const std::string& text);

bool MessagePanelOpen();

// The text the open panel shows.
const std::string& MessagePanelText();

// The panel and its OK button in window pixels, from the layout and the number of text lines.
SDL_Rect MessagePanelRect();
SDL_Rect MessagePanelOkRect();

// Takes an event while the panel is open; true when the panel used it.
bool HandleMessagePanelEvent(const SDL_Event& event);

// Draws the panel when it is open.
void DrawMessagePanel(SDL_Renderer* renderer);

}  // namespace tavik
