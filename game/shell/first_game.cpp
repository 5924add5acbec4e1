// Sets up the first game before the window exists.
#include "shell/first_game.h"

#include "bridge/engine_requests.h"
#include "model/game_flow.h"
#include "model/game_record.h"

namespace tavik {

void SetUpFirstGame(const char* moves) {
  if (!moves) {
    NewGame();
    return;
  }
  gameRecord.mode = TwoPlayers;
  SetGameAside();
  for (const char* c = moves; *c; ++c) {
    if (!IsMoveCharacter(*c)) continue;
    gameRecord.currentPlayer = gameRecord.moveCount % 2 == 0 ? 1 : 2;
    if (RecordMove(*c - '1', gameRecord.currentPlayer)) {
      gameRecord.currentPlayer = gameRecord.currentPlayer == 1 ? 2 : 1;
    }
  }
  // Values remembered as shown are worked out for the position given.
  if (gameRecord.showHints && !gameRecord.gameOver) StartEngineRequest(EvaluateRequest);
}

}  // namespace tavik
