// Hints, levels and the other commands of keys and buttons.
#include "input/commands.h"

#include <SDL.h>

#include "files/saved_settings.h"
#include "model/game.h"

namespace tavik {

// Only the demonstration changes the mode; a two-player game is followed by another. Requests are
// cancelled before the board is cleared, so that no answer meant for the old position lands on the
// new board.
void NewGameCommand(Game& game) {
  if (game.gameRecord.mode == Demo) game.gameRecord.mode = VersusComputer;
  game.CancelRequests();
  game.ClearBoard();
  game.redrawNeeded = true;
}

void ToggleHints(Game& game) {
  game.ToggleHints();
  StoreSettings(game);
}

void CycleLevel(Game& game) {
  // The level changes before the settings are stored, because StoreSettings takes the values from
  // `game`.
  game.currentLevel = NextLevel(game.currentLevel);
  StoreSettings(game);
  game.redrawNeeded = true;
}

void CycleTheme(Game& game) {
  game.theme = NextTheme(game.theme);
  game.ShowNote(std::string("Theme: ") + ThemeName(game.theme));
  StoreSettings(game);
}

void ToggleReduceMotion(Game& game) {
  game.reduceMotion = !game.reduceMotion;
  // The value is already flipped here, so the note names the new state.
  game.ShowNote(game.reduceMotion ? "Reduce motion: on" : "Reduce motion: off");
  StoreSettings(game);
}

void ToggleSound(Game& game) {
  game.soundOn = !game.soundOn;
  game.ShowNote(game.soundOn ? "Sound: on" : "Sound: off");
  StoreSettings(game);
}

void ComputerMovesCommand(Game& game) {
  if (game.gameRecord.mode != Demo) game.ComputerMoveNow();
}

void StopEngineCommand(Game& game) {
  if (game.gameRecord.mode != Demo) game.CancelRequests();
}

void DropByKey(Game& game, int column) {
  if (!game.DropFromTop(column, false)) RefuseDrop(game, column);
}

void RefuseDrop(Game& game, int column) {
  game.Beep();
  // An empty reason means that the beep alone is enough.
  std::string reason = game.DropRefusal(column);
  if (!reason.empty()) game.ShowNote(reason);
}

// Only queues the event, which SDL copies; quitting starts when the event loop reaches it, after
// the events already waiting.
void QuitCommand() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace tavik
