// Names of the themes.
#include "model/preferences.h"

namespace tavik {
namespace {

// Two tables, indexed by the theme's number, back the conversions from theme to text and from word
// to theme, so their entries must stay in the enum's order.
constexpr const char* kNames[kThemeCount] = {"Classic", "High contrast", "Colour-blind safe"};
constexpr const char* kWords[kThemeCount] = {"classic", "high-contrast", "colour-blind"};

}  // namespace

Theme NextTheme(Theme theme) {
  // The last theme leads back to the first: (2 + 1) % 3 is 0.
  return static_cast<Theme>((static_cast<int>(theme) + 1) % kThemeCount);
}

const char* ThemeName(Theme theme) {
  return kNames[static_cast<int>(theme) % kThemeCount];
}

const char* ThemeWord(Theme theme) {
  return kWords[static_cast<int>(theme) % kThemeCount];
}

std::optional<Theme> ThemeFromWord(std::string_view word) {
  for (int i = 0; i < kThemeCount; ++i) {
    if (word == kWords[i]) return static_cast<Theme>(i);
  }
  return std::nullopt;
}

}  // namespace tavik
