// The "Load game" and "Save game" commands: ask for a path, then read or write the file and
// report a failure in a message box.
#pragma once

#include <string>

namespace tavik {

// Both return at once; the file is read or written when the person has chosen a path.
void LoadGameDialog();
void SaveGameDialog();

// What the commands do with a chosen path, without the error box. Loading replaces the game
// (the current one is set aside, so undo brings it back); a failure changes nothing.
bool LoadGameFromPath(const std::string& path);
bool SaveGameToPath(const std::string& path);

}  // namespace tavik
