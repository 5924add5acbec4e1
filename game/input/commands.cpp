// Hints, levels and the other commands of keys and buttons.
#include "input/commands.h"

#include <SDL.h>

#include "files/saved_settings.h"
#include "model/game.h"

namespace tavik {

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
  game.currentLevel = NextLevel(game.currentLevel);
  StoreSettings(game);
  game.redrawNeeded = true;
}

void ComputerMovesCommand(Game& game) {
  if (game.gameRecord.mode != Demo) game.ComputerMoveNow();
}

void StopEngineCommand(Game& game) {
  if (game.gameRecord.mode != Demo) game.CancelRequests();
}

void DropByKey(Game& game, int column) {
  if (!game.DropFromTop(column, false)) game.Beep();
}

void QuitCommand() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace tavik
