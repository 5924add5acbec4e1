// Settings between the file and the game record.
#include "files/saved_settings.h"

#include <cstdio>

#include "files/settings_file.h"
#include "model/game.h"

namespace tavik {
namespace {

// Only a program that has read the settings writes them (tests that drive the commands leave
// the person's file alone).
bool settingsRestored = false;

}  // namespace

void RestoreSettings(Game& game) {
  settingsRestored = true;
  Settings settings = ReadSettings(SettingsPath());
  game.currentLevel = settings.level;
  game.gameRecord.showHints = settings.valuesShown;
  game.theme = settings.theme;
  game.soundOn = settings.soundOn;
  game.reduceMotion = settings.reduceMotion;
}

void StoreSettings(const Game& game) {
  if (!settingsRestored) return;
  std::string path = SettingsPath();
  Settings settings{game.currentLevel, game.gameRecord.showHints.load(), game.theme, game.soundOn,
                    game.reduceMotion};
  if (!WriteSettings(path, settings)) {
    std::fprintf(stderr, "tavik: cannot save the settings to %s\n",
                 path.empty() ? "(no HOME or XDG_CONFIG_HOME)" : path.c_str());
  }
}

}  // namespace tavik
