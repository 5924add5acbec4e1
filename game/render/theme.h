// The themes' looks, in one place: the palette's eight colours, whether the second player's
// discs carry a ring (told apart by shape as well as colour), the colour that outlines the
// winning four and frames the hint, and the marks on the hint bars that say more than colour.
#pragma once

#include <SDL_pixels.h>

#include <cstdint>

#include "model/preferences.h"
#include "render/palette.h"

namespace tavik {

struct ThemeLook {
  // By Colour: Red is the second player's discs, Yellow the first's, Blue the board, Cyan the
  // empty holes; White, LightBlue and Black as the hint bars and the blink use them.
  SDL_Color colours[kColourCount];
  bool ringed;        // the second player's discs carry a dark ring in their middle
  SDL_Color outline;  // the winning four's rings and the hint's frame
};

const ThemeLook& LookOf(Theme theme);

// The theme the palette and the sprite sheet are built for; the frame sets it and rebuilds the
// sheet when the game's theme changes.
extern Theme paletteTheme;

// The ring's radius inside a disc of radius `discRadius`.
inline double RingRadius(double discRadius) {
  return discRadius * 0.45;
}

// The mark on a hint bar, from the side to move's view: "W" the move wins, "D" draws, "L"
// loses, "?" not known yet while the engine works; empty for a full column or no value.
const char* HintMark(int32_t value, int32_t mover, bool columnFull, bool engineBusy);

}  // namespace tavik
