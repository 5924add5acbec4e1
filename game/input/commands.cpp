// Mode switches, hints and the other commands of keys and buttons.
#include "input/commands.h"

#include <SDL.h>

#include "bridge/engine_library.h"
#include "bridge/engine_requests.h"
#include "files/saved_settings.h"
#include "model/beep.h"
#include "model/game_flow.h"
#include "model/game_record.h"
#include "model/idle_timer.h"
#include "model/level.h"
#include "model/redraw.h"

namespace tavik {

void EndDemo() {
  gameRecord.mode = VersusComputer;
  CancelEngine();
  ClearBoard();
  redrawNeeded = true;
}

void NewGameCommand() {
  if (gameRecord.mode == Demo) gameRecord.mode = VersusComputer;
  CancelEngine();
  ClearBoard();
  redrawNeeded = true;
}

void CyclePlayMode() {
  GameRecord& r = gameRecord;
  switch (r.mode) {
    case Demo:
      EndDemo();
      break;
    case VersusComputer:
      r.mode = TwoPlayers;
      StopIdleTimer();
      if (!r.gameOver) {
        if (r.showHints) {
          StartEngineRequest(EvaluateRequest);
        } else {
          CancelEngine();
        }
      }
      break;
    default:
      r.mode = VersusComputer;
      // The computer takes the side to move.
      if (!r.gameOver) StartEngineRequest(ChooseMoveRequest);
      break;
  }
  redrawNeeded = true;
}

void ToggleHints() {
  GameRecord& r = gameRecord;
  r.showHints = !r.showHints;
  StoreSettings();
  if (r.gameOver) return;
  // A request already running fills the values; its own or a fresh evaluation is not needed.
  if (r.showHints && !EngineBusy()) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
}

void CycleLevel() {
  currentLevel = NextLevel(currentLevel);
  StoreSettings();
  redrawNeeded = true;
}

void ComputerMovesCommand() {
  if (gameRecord.mode != Demo) ComputerMoveNow();
}

void StopEngineCommand() {
  if (gameRecord.mode != Demo) CancelEngine();
}

void DropByKey(int column) {
  if (!DropDisc(column, 1, false)) Beep();
}

void QuitCommand() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace tavik
