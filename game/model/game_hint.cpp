// The hint: the engine's column for the person, marked for a moment and not played.
#include "bridge/engine_library.h"
#include "model/game.h"

namespace tavik {

bool Game::AskForHint() {
  std::string refusal;
  if (!PersonToMove()) {
    refusal = gameRecord.gameOver ? "The game is over: N starts a new one" : "Not your turn";
  } else if (engine.chooseMoveFn.load() == nullptr) {
    refusal = "No engine for a hint";
  }
  if (!refusal.empty() || gameRecord.mode == Demo) {
    Beep();
    if (!refusal.empty()) ShowNote(refusal);
    return false;
  }
  // This call rebuilds the pending request with its flags cleared, so both flags are set after it.
  // The hint flag makes PlayAnswer pass the column to MarkHint and drop no disc.
  StartEngineRequest(ChooseMoveRequest);
  request_.perfect = true;
  request_.hint = true;
  ShowNote("Looking for the best move…");
  return true;
}

void Game::MarkHint(int column) {
  GameRecord& r = gameRecord;
  request_ = {};
  r.shared->currentRequest = 0;
  // A column off the board ends the request with no mark and no new evaluation.
  if (column < 0 || column >= kColumns) return;
  hintColumn_ = column;
  hintUntil_ = now_ + kHintMarkMs;
  hintPosition_ = r.positionCounter.load();
  ShowNote("Hint: column " + std::to_string(column + 1));
  redrawNeeded = true;
  // The values the hint's request displaced.
  if (r.mode == VersusComputer) {
    EvaluateForThePerson();
  } else {
    EvaluateIfHintsShown();
  }
}

int Game::HintColumn() const {
  // The signed difference stays right when the tick count wraps: now 0xFFFFFFFB and end 5 give
  // -10, so the mark still shows.
  if (hintColumn_ < 0 || static_cast<int32_t>(now_ - hintUntil_) >= 0) return -1;
  if (gameRecord.positionCounter.load() != hintPosition_) return -1;
  return hintColumn_;
}

}  // namespace tavik
