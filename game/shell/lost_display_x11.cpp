// Xlib calls the handler when a request or an event read fails for good; by default it prints
// and calls exit(), whose clean-up (the windowing library's shutdown, the engine's unload) talks
// to the dead server again and can abort inside Xlib. The handler writes its line with write()
// and ends with _exit(): no clean-up runs, and the threads go with the process.
#include "shell/lost_display_x11.h"

#include <SDL.h>
#include <unistd.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace tavik {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
int OnLostDisplay(Display*) {
  static constexpr char kLine[] = "tavik: the connection to the display was lost\n";
  ssize_t ignored = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  (void)ignored;
  _exit(1);
}
#endif

}  // namespace

void EndOnLostDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnLostDisplay);
#endif
}

}  // namespace tavik
