// Settings between the file and the game record.
#include "files/saved_settings.h"

#include <cstdio>

#include "files/settings_file.h"
#include "model/game_record.h"
#include "model/level.h"

namespace tavik {
namespace {

// Only a program that has read the settings writes them (tests that drive the commands leave
// the person's file alone).
bool settingsRestored = false;

}  // namespace

void RestoreSettings() {
  settingsRestored = true;
  Settings settings = ReadSettings(SettingsPath());
  currentLevel = settings.level;
  gameRecord.showHints = settings.valuesShown;
}

void StoreSettings() {
  if (!settingsRestored) return;
  std::string path = SettingsPath();
  Settings settings{currentLevel, gameRecord.showHints.load()};
  if (!WriteSettings(path, settings)) {
    std::fprintf(stderr, "tavik: cannot save the settings to %s\n",
                 path.empty() ? "(no HOME or XDG_CONFIG_HOME)" : path.c_str());
  }
}

}  // namespace tavik
