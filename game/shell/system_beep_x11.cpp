// XBell on the display SDL opened for the main window.
#include "shell/system_beep_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "shell/app_state.h"

namespace tavik {

void RingSystemBell() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!mainWindow) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(mainWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  XBell(info.info.x11.display, 0);
  XFlush(info.info.x11.display);
#endif
}

}  // namespace tavik
