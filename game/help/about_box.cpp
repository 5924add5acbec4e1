// The About box, shown as every message of the game is.
#include "help/about_box.h"

#include "help/message_panel.h"

namespace tavik {

const char* const kAboutText =
    "Tavik 1.0, Connect 4 for the Linux desktop\n"
    "Copyright (C) 2026 the Tavik developers. All rights reserved.";

void ShowAbout() {
  ShowMessage(MessageKind::Information, kAboutText);
}

}  // namespace tavik
