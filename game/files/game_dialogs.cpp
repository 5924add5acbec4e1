// Loading and saving through the file dialog, with the error boxes.
#include "files/game_dialogs.h"

#include <SDL.h>
#include <unistd.h>

#include "files/file_dialog.h"
#include "files/game_file.h"
#include "help/message_panel.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

// The moves when "Save game" was given: the file holds the game the person asked to save,
// whatever happens while the dialog is open.
std::string movesToSave;

void ShowError(const char* text) {
  ShowMessage(MessageKind::Error, text);
}

void OnPathChosen(FileDialogKind kind, const std::string& path) {
  if (path.empty()) return;  // cancelled
  if (kind == FileDialogKind::Load) {
    if (!LoadGameFromPath(path)) ShowError("Error loading game.");
  } else {
    if (!WriteGameFile(WithDefaultExtension(path), movesToSave)) ShowError("Error saving game.");
  }
}

}  // namespace

void LoadGameDialog() {
  AskForPath(FileDialogKind::Load, OnPathChosen);
}

void SaveGameDialog() {
  if (FileDialogOpen()) return;
  movesToSave = game.gameRecord.moves;
  AskForPath(FileDialogKind::Save, OnPathChosen);
}

bool LoadGameFromPath(const std::string& path) {
  // A name typed without extension means the game file, unless a file of exactly that name
  // exists.
  std::string chosen = access(path.c_str(), F_OK) == 0 ? path : WithDefaultExtension(path);
  std::optional<std::string> moves = ReadGameFile(chosen);
  if (!moves) return false;
  game.LoadMoveString(*moves);
  return true;
}

bool SaveGameToPath(const std::string& path) {
  return WriteGameFile(WithDefaultExtension(path), game.gameRecord.moves);
}

}  // namespace tavik
