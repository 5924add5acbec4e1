// Sets up the first game before the window exists.
#include "shell/first_game.h"

#include "model/game.h"

namespace tavik {

void SetUpFirstGame(Game& game, const char* moves) {
  if (!moves) {
    game.NewGame();
    return;
  }
  GameRecord& r = game.gameRecord;
  r.mode = TwoPlayers;
  r.SetGameAside();
  for (const char* c = moves; *c; ++c) {
    if (!IsMoveCharacter(*c)) continue;
    r.currentPlayer = r.moveCount % 2 == 0 ? 1 : 2;
    if (r.RecordMove(*c - '1', static_cast<uint32_t>(r.currentPlayer))) {
      r.currentPlayer = static_cast<int32_t>(OtherColour(static_cast<uint32_t>(r.currentPlayer)));
    }
  }
  // Values remembered as shown are worked out for the position given.
  if (r.showHints && !r.gameOver) game.StartEngineRequest(EvaluateRequest);
}

}  // namespace tavik
