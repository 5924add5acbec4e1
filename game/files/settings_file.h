// The settings that last from run to run: the computer's level, whether the engine's values
// are shown, the theme, sound and reduced motion, in $XDG_CONFIG_HOME/tavik/settings (else
// ~/.config/tavik/settings) as lines `level=perfect|medium|easy`, `values=shown|hidden`,
// `theme=classic|high-contrast|colour-blind`, `sound=on|off` and `motion=full|reduced`. Written
// whole through a temporary file that is renamed over the old one, so a write cut short leaves the
// old settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/level.h"
#include "model/preferences.h"

namespace tavik {

struct Settings {
  Level level = Level::Perfect;
  bool valuesShown = false;
  Theme theme = Theme::Classic;
  bool soundOn = true;
  bool reduceMotion = false;

  bool operator==(const Settings&) const = default;
};

// The settings file's path from the environment; empty when neither XDG_CONFIG_HOME (an
// absolute path) nor HOME is set.
std::string SettingsPath();

std::string SettingsText(const Settings& settings);

struct ParsedSettings {
  Settings settings;
  int badLines = 0;  // lines that are not `key=value` with a value their key knows
};

// The settings of a file's text. Bad lines are skipped one by one and counted, the good ones
// kept; keys it does not know are skipped silently, and a key that is missing keeps its default.
ParsedSettings ParseSettings(std::string_view text);

// The settings in `path`. A missing file gives the defaults silently; an unreadable one, or one
// that is no text file of settings (too long, a NUL in it), gives the defaults and one line on
// standard error; bad lines cost only themselves and one line on standard error.
Settings ReadSettings(const std::string& path);

// Creates every missing folder of `folder`, private to the user; false when one cannot be made.
bool MakeFolders(const std::string& folder);

// A small text file of the program's own (the settings, the scores) at `path`: its text, or none
// when it is missing (silently), cannot be read, is longer than 4 KiB or holds a NUL (one line on
// standard error: "the `noun` PATH are damaged; `fallback`").
std::optional<std::string> ReadOwnTextFile(const std::string& path, const char* noun,
                                           const char* fallback);

// Writes such a file through the replace-file code, making its folder first.
bool WriteOwnTextFile(const std::string& path, const std::string& text);

// Writes `settings` to `path`, creating its folder when needed. False when anything failed;
// the file is then as it was before. A file that is not writable is not replaced.
bool WriteSettings(const std::string& path, const Settings& settings);

}  // namespace tavik
