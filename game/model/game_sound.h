// The sounds of the game's events: a disc landing, and the end of a game in a win, a loss or a
// draw, told from the person's side.
#pragma once

#include <cstdint>

#include "model/outcome.h"

namespace tavik {

enum class GameSound : uint8_t { Silence, DiscLanded, Win, Loss, Draw };

// The sound of the landing that ended a game in `outcome`: a win of either colour between two
// people is a win; Undecided (the game goes on) is a landing.
GameSound SoundForOutcome(Outcome outcome);

}  // namespace tavik
