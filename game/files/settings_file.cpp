// Reading and writing the settings file.
#include "files/settings_file.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/replace_file.h"

namespace tavik {
namespace {

// The program's own files (settings, scores) are a few short lines; anything much longer is not
// one of them.
constexpr size_t kMaxSize = 4096;

// Strips a carriage return at the end only, so lines ending in CRLF read like those ending in LF.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A two-word setting: true for `yes`, false for `no`; false when the value is neither.
bool ParseSwitch(std::string_view value, const char* yes, const char* no, bool& target) {
  // `target` is left alone on a bad value, so the setting keeps what it had before the line.
  if (value != yes && value != no) return false;
  target = value == yes;
  return true;
}

}  // namespace

// Makes the folders from the outside in: for "/a/b" the search from index 1 skips the leading
// slash and gives "/a", then npos gives the whole "/a/b". A name that already exists is accepted,
// which lets the same call run before every write. An empty `folder` succeeds without making
// anything.
bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the desktop's own programs ignore it.
  if (config && config[0] == '/') return std::string(config) + "/tavik/settings";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config/tavik/settings";
  return {};
}

std::string SettingsText(const Settings& settings) {
  std::string level = LevelName(settings.level);
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : level) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "level=" + level + "\nvalues=" + (settings.valuesShown ? "shown" : "hidden") +
         "\ntheme=" + ThemeWord(settings.theme) + "\nsound=" + (settings.soundOn ? "on" : "off") +
         "\nmotion=" + (settings.reduceMotion ? "reduced" : "full") + "\n";
}

// Cuts one line at a time off the front of `text`. With "sound = off", "values=maybe" and
// "sound=on" the first line turns sound off, the second adds one bad line and leaves valuesShown
// at its default, and the third turns sound on again, as the last good line for a key wins.
ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  Settings& settings = parsed.settings;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    // The last line may lack its newline; removing all that is left then ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      ++parsed.badLines;
      continue;
    }
    std::string_view key = Trimmed(line.substr(0, equals));
    std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == "level") {
      std::optional<Level> level = LevelFromName(value);
      if (level) settings.level = *level;
      // The negated optional counts as 1 when the name was not recognised and 0 otherwise.
      parsed.badLines += !level;
    } else if (key == "values") {
      parsed.badLines += !ParseSwitch(value, "shown", "hidden", settings.valuesShown);
    } else if (key == "theme") {
      std::optional<Theme> theme = ThemeFromWord(value);
      if (theme) settings.theme = *theme;
      parsed.badLines += !theme;
    } else if (key == "sound") {
      parsed.badLines += !ParseSwitch(value, "on", "off", settings.soundOn);
    } else if (key == "motion") {
      parsed.badLines += !ParseSwitch(value, "reduced", "full", settings.reduceMotion);
    }
  }
  return parsed;
}

std::optional<std::string> ReadOwnTextFile(const std::string& path, const char* noun,
                                           const char* fallback) {
  if (path.empty()) return std::nullopt;
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) {
    if (errno != ENOENT) {
      std::fprintf(stderr, "tavik: cannot read the %s %s (%s); %s\n", noun, path.c_str(),
                   std::strerror(errno), fallback);
    }
    return std::nullopt;
  }
  // One byte more than the limit is asked for, so that a file of 4096 bytes passes while a longer
  // one fills 4097 and is seen to be too long.
  std::string text(kMaxSize + 1, '\0');
  size_t size = std::fread(text.data(), 1, text.size(), file);
  // The error flag has to be read before fclose, after which the stream may no longer be used.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  text.resize(size);
  if (failed || size > kMaxSize || text.find('\0') != std::string::npos) {
    std::fprintf(stderr, "tavik: the %s %s are %s; %s\n", noun, path.c_str(),
                 failed ? "unreadable" : "damaged", fallback);
    return std::nullopt;
  }
  return text;
}

bool WriteOwnTextFile(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  size_t slash = path.rfind('/');
  // A bare file name belongs to the working folder. For a file directly under the root the folder
  // is empty, which MakeFolders accepts.
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  // The folder must exist first, because the temporary file is created beside the target. A new
  // file is readable and writable by its owner only.
  return MakeFolders(folder) && ReplaceFileContent(path, text, 0600);
}

Settings ReadSettings(const std::string& path) {
  std::optional<std::string> text = ReadOwnTextFile(path, "settings", "using the defaults");
  if (!text) return {};
  ParsedSettings parsed = ParseSettings(*text);
  if (parsed.badLines > 0) {
    std::fprintf(stderr, "tavik: %d line%s of the settings %s ignored as damaged\n",
                 parsed.badLines, parsed.badLines == 1 ? "" : "s", path.c_str());
  }
  return parsed.settings;
}

bool WriteSettings(const std::string& path, const Settings& settings) {
  return WriteOwnTextFile(path, SettingsText(settings));
}

}  // namespace tavik
