// The game's side of the settings file: the level, the values' visibility, the theme, sound and
// reduced motion are taken from it at start-up and written back whenever one changes.
#pragma once

namespace tavik {

class Game;

// Sets the level and whether values are shown from the settings file (before the first game).
void RestoreSettings(Game& game);

// Writes the current level and values setting, once RestoreSettings has run; a failure costs
// one line on standard error.
void StoreSettings(const Game& game);

}  // namespace tavik
