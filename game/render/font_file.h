// The one TrueType font file used for all text, found once at start-up.
#pragma once

#include <string>

namespace tavik {

// Full path of the font file; empty when none was found (then no text is drawn).
extern std::string fontPath;

// The first installed of Impact, Arial and Comic Sans MS, else a bold sans; empty when none.
std::string FindFontFile();

}  // namespace tavik
