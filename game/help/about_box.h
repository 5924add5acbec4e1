// The About box: the product's name and a copyright notice.
#pragma once

namespace tavik {

// The box's two lines.
extern const char* const kAboutText;

// A modal box over the game window, caption "Tavik", information icon, OK button; the window
// is drawn again when it closes.
void ShowAbout();

}  // namespace tavik
