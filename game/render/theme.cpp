// The themes' colours and marks.
#include "render/theme.h"

namespace tavik {
namespace {

constexpr SDL_Color kWhite = {255, 255, 255, 255};
constexpr SDL_Color kBlack = {0, 0, 0, 255};
constexpr SDL_Color kClear = {0, 0, 0, 0};

// Order: White, LightBlue, Red, Yellow, Blue, Black, Cyan, Transparent.
constexpr ThemeLook kLooks[kThemeCount] = {
    // Classic: the game's own colours.
    {{kWhite,
      {128, 128, 255, 255},
      {255, 0, 0, 255},
      {255, 255, 0, 255},
      {0, 0, 255, 255},
      kBlack,
      {0, 255, 255, 255},
      kClear},
     false,
     kWhite},
    // High contrast: bright solid discs against dark ringed ones on grey holes and a dark
    // board; in grey the three read as light, dark with black middle, and middle grey.
    {{kWhite,
      {160, 160, 160, 255},
      {230, 0, 0, 255},
      {255, 255, 0, 255},
      {0, 0, 90, 255},
      kBlack,
      {128, 128, 128, 255},
      kClear},
     true,
     kWhite},
    // Colour-blind safe: yellow and vermilion of a palette made to stay apart under protanopia
    // and deuteranopia (they differ in lightness as well), on a blue board with light holes.
    {{kWhite,
      {150, 150, 150, 255},
      {213, 94, 0, 255},
      {240, 228, 66, 255},
      {0, 114, 178, 255},
      kBlack,
      {200, 200, 200, 255},
      kClear},
     true,
     kWhite},
};

}  // namespace

Theme paletteTheme = Theme::Classic;

const ThemeLook& LookOf(Theme theme) {
  return kLooks[static_cast<int>(theme) % kThemeCount];
}

const char* HintMark(int32_t value, int32_t mover, bool columnFull, bool engineBusy) {
  switch (value) {
    case 1:
      return mover == 1 ? "W" : "L";
    case -2:
      return mover == 2 ? "W" : "L";
    case -1:
      return "D";
    case 0:
      return columnFull || !engineBusy ? "" : "?";
    default:
      return "";
  }
}

}  // namespace tavik
