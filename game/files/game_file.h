// Saved-game files: a `.4gp` file holds the marker `2` and the move string, any other file the
// bare move string; no line end, nothing else. Reading is strict; writing never destroys the
// file it replaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavik {

// True when `path` ends in ".4gp" in any case of letters and is longer than that ending.
bool HasGameExtension(std::string_view path);

// What a save writes to `path` for the move string `moves`.
std::string GameFileContent(std::string_view path, std::string_view moves);

// The move string stored in the file at `path`; nothing when the file cannot be opened, a
// `.4gp` file does not begin with `2`, no move follows, or a line end or any character other
// than 1..7 comes within the first 42 characters (characters after those are ignored).
std::optional<std::string> ReadGameFile(const std::string& path);

// Writes the file for `moves` through a temporary file in the same folder that is renamed over
// `path` once it is complete. False when anything fails; `path` is then left as it was. A file
// that exists but is not writable is not replaced.
bool WriteGameFile(const std::string& path, std::string_view moves);

// `path` with ".4gp" appended when its last component has no extension.
std::string WithDefaultExtension(const std::string& path);

}  // namespace tavik
