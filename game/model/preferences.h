// The person's choices of look and sound that the game remembers: the theme, sound on or off,
// and reduced motion. Plain names and their words in the settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavik {

enum class Theme : uint8_t { Classic, HighContrast, ColourBlind };
constexpr int kThemeCount = 3;

// Classic -> High contrast -> Colour-blind safe -> Classic.
Theme NextTheme(Theme theme);

// "Classic", "High contrast", "Colour-blind safe".
const char* ThemeName(Theme theme);

// The word in the settings file: "classic", "high-contrast", "colour-blind".
const char* ThemeWord(Theme theme);
std::optional<Theme> ThemeFromWord(std::string_view word);

}  // namespace tavik
