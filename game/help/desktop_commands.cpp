// Routing of events and keys to the desktop pieces, the menu's entries, and the commands of
// Ctrl+O, Ctrl+S, F1 and F12.
#include "help/desktop_commands.h"

#include "files/clipboard.h"
#include "files/file_dialog.h"
#include "files/game_dialogs.h"
#include "files/path_prompt.h"
#include "help/about_box.h"
#include "help/help_viewer.h"
#include "help/message_panel.h"
#include "help/scores_panel.h"
#include "input/commands.h"
#include "input/key_commands.h"
#include "shell/app_state.h"
#include "shell/fullscreen.h"

namespace tavik {

bool HandleDesktopEvent(const SDL_Event& event) {
  if (HandleFileDialogEvent(event)) return true;
  if (HandleMessagePanelEvent(event)) return true;
  if (HandleScoresPanelEvent(event)) return true;
  if (HandlePathPromptEvent(event)) return true;
  int chosen = -1;
  bool used = HandleMenuEvent(event, chosen);
  if (chosen >= 0) RunMenuEntry(chosen);
  if (used) return true;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    LeaveFullscreen();  // and the game still sees the event
  }
  return false;
}

void HandleDesktopKey(SDL_Keycode key, uint16_t modifiers) {
  bool ctrl = (modifiers & KMOD_CTRL) != 0;
  bool playing = game.gameRecord.mode != Demo;
  switch (key) {
    case SDLK_c:
      if (ctrl) CopyMoveString();
      return;
    case SDLK_v:
      if (ctrl && playing) PasteMoveString();
      return;
    case SDLK_x:
      if (ctrl && playing) CutMoveString();
      return;
    case SDLK_RETURN:
      if (modifiers & KMOD_ALT) ToggleFullscreen();
      return;
    case SDLK_F11:
      ToggleFullscreen();
      return;
    case SDLK_F10:
      OpenMenu();
      return;
    default:
      break;
  }
  SDL_Keysym keysym{};
  keysym.sym = key;
  keysym.mod = modifiers;
  RunMenuCommand(CommandForKey(keysym));
}

void RunMenuEntry(int entry) {
  const MenuEntry& e = kMenuEntryList[entry];
  // As a press of its key or button would: the idle time starts again, then the command runs.
  game.RestartIdleTimer();
  // A command other than the review's own returns to the game first.
  if (game.InReview() && e.key != SDLK_v) game.LeaveReview();
  if (e.key == SDLK_UNKNOWN) {
    ComputerMovesCommand(game);
  } else {
    RunKeyCommand(game, e.key, e.modifiers);
  }
}

void RunMenuCommand(MenuCommand command) {
  switch (command) {
    case MenuCommand::LoadGame:
      LoadGameDialog();
      break;
    case MenuCommand::SaveGame:
      SaveGameDialog();
      break;
    case MenuCommand::Help:
      LeaveFullscreen();
      // Without a browser the page's path is the help there is.
      if (!HelpOpenerInstalled() || !OpenHelp()) {
        game.Beep();
        std::string path = HelpPagePath();
        game.ShowNote(path.empty() ? "The help page cannot be found"
                                   : "No browser to show the help: open " + path);
      }
      break;
    case MenuCommand::About:
      ShowAbout();
      break;
    case MenuCommand::None:
      break;
  }
}

void CutMoveString() {
  if (CopyMoveString()) game.LoadMoveString("");
}

void DrawDesktopOverlays(SDL_Renderer* renderer) {
  DrawScoresPanel(renderer);
  DrawMenu(renderer);
  DrawPathPrompt(renderer);
  DrawMessagePanel(renderer);
}

}  // namespace tavik
