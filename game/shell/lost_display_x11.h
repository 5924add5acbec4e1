// The end of the game when its X server goes away (the session ends, the server crashes): one
// line on standard error and status 1, without touching the dead connection again.
#pragma once

namespace tavik {

// Installs Xlib's handler for a lost connection; call once the window is open (after the
// windowing library has installed its own). Nothing where the game does not run on X11.
void EndOnLostDisplay();

}  // namespace tavik
