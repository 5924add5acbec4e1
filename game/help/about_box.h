// The About box: the product's name and a copyright notice.
#pragma once

namespace tavik {

// The box's two lines.
extern const char* const kAboutText;

// A modal box over the game window, caption "Tavik", information icon, OK button (or the
// game's message panel where no box can be shown).
void ShowAbout();

}  // namespace tavik
