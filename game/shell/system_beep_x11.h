// The refusal beep on the desktop: the X server's bell, else a short tone through SDL audio.
#pragma once

namespace tavik {

// Rings the bell of the main window's X display; where the window is not on X11 (or there is
// no window), plays the tone instead.
void RingSystemBell();

}  // namespace tavik
