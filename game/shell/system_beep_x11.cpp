// XBell on the display SDL opened for the main window; the tone elsewhere.
#include "shell/system_beep_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "shell/app_state.h"
#include "shell/beep_tone.h"

namespace tavik {
namespace {

bool RingX11Bell() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!mainWindow) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(mainWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  XBell(info.info.x11.display, 0);
  XFlush(info.info.x11.display);
  return true;
#else
  return false;
#endif
}

}  // namespace

void RingSystemBell() {
  if (!RingX11Bell()) PlayBeepTone();
}

}  // namespace tavik
