// The column cursor and the questions of whose turn it is, which the preview disc and the
// status line ask.
#include <algorithm>

#include "model/game.h"

namespace tavik {

void Game::SetCursor(int column) {
  column = std::clamp(column, 0, kColumns - 1);
  if (column == cursor_) return;
  cursor_ = column;
  redrawNeeded = true;
}

void Game::MoveCursor(int steps) {
  SetCursor(cursor_ + steps);
}

bool Game::ComputerThinking() const {
  return request_.serial != 0 && request_.kind == ChooseMoveRequest && !request_.hint;
}

bool Game::PersonToMove() const {
  const GameRecord& r = gameRecord;
  if (r.mode == Demo || r.gameOver || r.clearing) return false;
  if (r.mode == TwoPlayers) return !ComputerThinking();
  if (ComputerThinking()) return false;
  // A person's disc still falling has already handed the turn on.
  return humanSide == 0 || static_cast<uint32_t>(r.currentPlayer) == humanSide;
}

std::string Game::DropRefusal(int column) const {
  const GameRecord& r = gameRecord;
  if (r.mode == Demo || r.clearing) return {};
  if (r.gameOver) return "The game is over: N starts a new one";
  if (column < 0 || column >= kColumns) return {};
  if (r.columnHeights[column] >= kRows) return "Column " + std::to_string(column + 1) + " is full";
  if (!PersonToMove()) return "Not your turn";
  if (CanDrop(column, geometry.topStart, false)) return {};
  return "Wait for the disc to land";
}

void Game::ShowNote(std::string text) {
  note_ = std::move(text);
  noteUntil_ = now_ + kNoteMs;
  redrawNeeded = true;
}

const std::string& Game::Note() const {
  static const std::string none;
  if (note_.empty() || static_cast<int32_t>(now_ - noteUntil_) >= 0) return none;
  return note_;
}

}  // namespace tavik
