// The refusal beep on the desktop: the X server's bell.
#pragma once

namespace tavik {

// Rings the bell of the main window's X display; nothing where the window is not on X11.
void RingSystemBell();

}  // namespace tavik
