// The About box through the windowing library's message box.
#include "help/about_box.h"

#include <SDL.h>

#include "model/redraw.h"
#include "shell/app_state.h"

namespace tavik {

const char* const kAboutText =
    "Tavik 1.0, Connect 4 for the Linux desktop\n"
    "Copyright (C) 2026 the Tavik developers. All rights reserved.";

void ShowAbout() {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tavik", kAboutText, mainWindow);
  redrawNeeded = true;
}

}  // namespace tavik
