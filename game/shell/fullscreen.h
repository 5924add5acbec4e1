// Fullscreen and back: Alt+Return toggles the display the person wants, and the event handling
// applies it once the queue is empty. Fullscreen takes the whole monitor at its own resolution;
// leaving it restores the window's previous size. Main thread only.
#pragma once

namespace tavik {

extern bool fullscreenNow;     // the window is in fullscreen display
extern bool fullscreenWanted;  // the display the person wants

void ToggleFullscreen();

// Back to the window when in fullscreen (the window lost the focus, or help opens).
void LeaveFullscreen();

// Brings the display in line with fullscreenWanted; false when the switch failed.
bool ApplyFullscreen();

// The end of an event-handling pass: applies a wanted change; a failed switch ends the program
// through SDL_QUIT.
void ApplyWantedDisplay();

}  // namespace tavik
