// Turns, falling discs, engine requests and answers, and the play modes.
#include <algorithm>
#include <cstring>

#include "bridge/engine_library.h"
#include "model/game.h"

namespace tavik {

void Game::EvaluateIfHintsShown() {
  if (gameRecord.showHints) StartEngineRequest(EvaluateRequest);
}

// After a computer move: the values for the person, shown or pondered quietly.
void Game::EvaluateForThePerson() {
  StartEngineRequest(gameRecord.showHints ? EvaluateRequest : BackgroundEvaluateRequest);
}

void Game::StartEngineRequest(RequestKind kind) {
  GameRecord& r = gameRecord;
  if (++lastSerial_ == 0) ++lastSerial_;
  request_ = {lastSerial_, kind, r.positionCounter.load(), r.mode, r.currentPlayer, false};
  r.shared->currentRequest = request_.serial;
  EngineRequest request;
  request.kind = kind;
  request.serial = request_.serial;
  std::memcpy(request.moves, r.moves, sizeof request.moves);
  request.shared = r.shared;
  if (kind == ChooseMoveRequest) {
    thinkingSince_ = now_;
    thinkingPlayer_ = static_cast<uint32_t>(r.currentPlayer);
  }
  tavik::StartEngineRequest(request);
}

void Game::CancelRequests() {
  request_ = {};
  gameRecord.shared->currentRequest = 0;
  CancelEngine();
}

// The column the computer plays for the engine's answer: the person's opponent plays at the
// chosen level.
int Game::ComputerColumn(int engineColumn) {
  const GameRecord& r = gameRecord;
  if (r.mode != VersusComputer || request_.perfect) return engineColumn;
  return LevelColumn(currentLevel, r.moves, engineColumn, random_);
}

// The computer moves for the side to move; when that is the person's colour, the person takes
// the other one.
void Game::AskComputerToMove() {
  StartEngineRequest(ChooseMoveRequest);
  request_.perfect = true;
  if (humanSide == static_cast<uint32_t>(gameRecord.currentPlayer)) {
    humanSide = OtherColour(humanSide);
  }
}

// The result of a finished game that a command put on the board (no landing disc ended it):
// the four is the person's when its colour, that of the last move, is `personSide`, or between
// two people, where every disc is a person's.
void Game::NoteResultOnTheBoard(uint32_t personSide) {
  GameRecord& r = gameRecord;
  uint32_t lastMover = r.moveCount % 2 == 1 ? 1 : 2;
  r.humanWon = r.gameOver && r.won && (r.mode == TwoPlayers || lastMover == personSide);
}

void Game::EngineAnswered(const EngineAnswer& answer) {
  if (GameHeld()) {
    keptAnswers_.push_back(answer);
    return;
  }
  PlayAnswer(answer);
}

void Game::PlayAnswer(const EngineAnswer& answer) {
  GameRecord& r = gameRecord;
  // Only the answer to the request still wanted, for the position, mode and side it was asked
  // for, is played.
  bool current = answer.serial != 0 && answer.serial == request_.serial &&
                 request_.kind == ChooseMoveRequest &&
                 r.shared->currentRequest.load() == answer.serial &&
                 r.positionCounter.load() == request_.position && r.mode == request_.mode &&
                 r.currentPlayer == request_.player;
  if (current && request_.hint) {
    MarkHint(answer.column - 1);
    return;
  }
  if (!current || r.gameOver || r.clearing || DiscsFalling()) return;
  int column = answer.column - 1;
  if (column >= 0 && column < kColumns && r.columnHeights[column] < kRows) {
    int played = ComputerColumn(column);
    request_ = {};
    r.shared->currentRequest = 0;
    DropFromTop(played, true);
  } else if (r.mode == Demo) {
    ComputerMoveNow();
  }
}

void Game::AfterLanding(bool byComputer) {
  const GameRecord& r = gameRecord;
  if (r.gameOver) return;
  switch (r.mode) {
    case Demo:
      StartEngineRequest(ChooseMoveRequest);
      request_.perfect = true;
      break;
    case VersusComputer:
      if (byComputer) {
        EvaluateForThePerson();
      } else {
        StartEngineRequest(ChooseMoveRequest);
      }
      break;
    default:
      EvaluateIfHintsShown();
      break;
  }
}

void Game::NewGame() {
  CancelRequests();
  GameRecord& r = gameRecord;
  // The opening alternates: the computer opens when the person opened the game before.
  bool computerOpens = r.mode == VersusComputer && humanSide == 1;
  r.SetGameAside();
  switch (r.mode) {
    case Demo:
      StartEngineRequest(ChooseMoveRequest);
      request_.perfect = true;
      break;
    case VersusComputer:
      if (computerOpens) {
        StartEngineRequest(ChooseMoveRequest);
      } else {
        EvaluateForThePerson();
      }
      break;
    default:
      EvaluateIfHintsShown();
      break;
  }
  redrawNeeded = true;
  if (r.mode == VersusComputer) {
    RestartIdleTimer();
  } else {
    StopIdleTimer();
  }
}

bool Game::CanDrop(int column, double startHeight, bool byComputer) const {
  const GameRecord& r = gameRecord;
  if (column < 0 || column >= kColumns || r.columnHeights[column] >= kRows || r.gameOver ||
      r.clearing || startHeight > geometry.topStart) {
    return false;
  }
  if (r.mode == Demo && !byComputer) return false;
  if (!DiscsFalling()) return true;

  int pending[kColumns];
  for (int c = 0; c < kColumns; ++c) pending[c] = static_cast<int>(r.columnHeights[c]);
  for (const PendingDrop& drop : pendingDrops) {
    if (drop.column < kColumns) ++pending[drop.column];
  }
  if (pending[column] >= kRows) return false;
  if (DropBlocked(pendingDrops, geometry, column, startHeight, pending, now_)) return false;
  // A person cannot queue a second disc behind his own.
  if (r.mode == VersusComputer && !byComputer &&
      std::any_of(pendingDrops.begin(), pendingDrops.end(),
                  [](const PendingDrop& drop) { return !drop.byComputer; })) {
    return false;
  }
  return true;
}

bool Game::DropDisc(int column, double startHeight, bool byComputer) {
  if (!CanDrop(column, startHeight, byComputer)) return false;
  GameRecord& r = gameRecord;
  uint32_t player = static_cast<uint32_t>(r.currentPlayer);
  // The first disc of a game fixes who plays which colour. A disc that falls behind another
  // one is not the first, although the record has not counted the earlier one yet.
  if (r.moveCount == 0 && !DiscsFalling()) humanSide = byComputer ? 2 : 1;
  if (r.mode == VersusComputer) {
    if (byComputer) {
      if (humanSide == player) humanSide = 0;
    } else if (humanSide == 0) {
      humanSide = player;
    } else if (humanSide != player) {
      return false;  // not the person's turn
    }
  }
  pendingDrops.push_back(
      {now_, static_cast<uint32_t>(column), startHeight, player, byComputer, false});
  r.currentPlayer = static_cast<int32_t>(OtherColour(player));
  redrawNeeded = true;
  return true;
}

void Game::ClearBoard() {
  GameRecord& r = gameRecord;
  if (r.clearing) return;
  if (r.moveCount == 0) return;
  r.clearing = true;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint32_t player = r.cells[CellIndex(column, row)];
      if (player == 0) continue;
      pendingDrops.push_back(
          {now_, static_cast<uint32_t>(column), geometry.cellTop[row], player, false, false});
    }
  }
  std::fill(r.columnHeights.begin(), r.columnHeights.end(), 0);
  std::fill(std::begin(r.cells), std::end(r.cells), 0);
  redrawNeeded = true;
}

void Game::ComputerMoveNow() {
  if (gameRecord.gameOver) {
    CancelRequests();
    ClearBoard();
    return;
  }
  if (!DiscsFalling()) AskComputerToMove();
}

void Game::StartDemo() {
  GameRecord& r = gameRecord;
  if (r.mode == Demo) return;
  r.mode = Demo;
  if (r.gameOver) {
    CancelRequests();
    ClearBoard();
  } else if (!DiscsFalling()) {
    AskComputerToMove();
  }
  redrawNeeded = true;
}

void Game::EndDemo() {
  gameRecord.mode = VersusComputer;
  CancelRequests();
  ClearBoard();
  redrawNeeded = true;
}

void Game::LoadMoveString(std::string_view text) {
  GameRecord& r = gameRecord;
  pendingDrops.clear();
  CancelRequests();
  r.SetGameAside();
  for (char c : text) {
    if (!IsMoveCharacter(c)) break;
    r.currentPlayer = r.moveCount % 2 == 0 ? 1 : 2;
    if (r.RecordMove(c - '1', static_cast<uint32_t>(r.currentPlayer))) {
      r.currentPlayer = static_cast<int32_t>(OtherColour(static_cast<uint32_t>(r.currentPlayer)));
    }
  }
  if (r.mode == Demo) r.mode = VersusComputer;
  if (r.showHints && !r.gameOver) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
  humanSide = static_cast<uint32_t>(r.currentPlayer);
  NoteResultOnTheBoard(humanSide);
}

bool Game::UndoCommand() {
  CancelRequests();
  GameRecord& r = gameRecord;
  if (r.clearing) {
    // The discs falling out belong to the finished game: it comes back whole.
    pendingDrops.clear();
    r.RestoreClearedBoard();
    redrawNeeded = true;
    return true;
  }
  if (DiscsFalling()) {
    // The newest falling disc goes back into the hand of its colour; the record is untouched.
    uint32_t player = pendingDrops.back().player;
    pendingDrops.pop_back();
    r.currentPlayer = static_cast<int32_t>(player);
    humanSide = player;
    redrawNeeded = true;
    return true;
  }
  if (!r.UndoLastMove()) {
    Beep();
    ShowNote("Nothing to undo");
    return false;
  }
  humanSide = static_cast<uint32_t>(r.currentPlayer);
  // Back across a game boundary the earlier game may be a finished one.
  NoteResultOnTheBoard(humanSide);
  if (r.showHints && !r.gameOver) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
  return true;
}

bool Game::RedoCommand() {
  GameRecord& r = gameRecord;
  // The move is played again for the side whose turn it was: the person's when humanSide
  // names it.
  uint32_t personSide = humanSide;
  if (!r.RedoNextMove()) {
    Beep();
    ShowNote("Nothing to redo");
    return false;
  }
  CancelRequests();
  pendingDrops.clear();
  NoteResultOnTheBoard(personSide);
  if (r.showHints && !r.gameOver) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
  humanSide = static_cast<uint32_t>(r.currentPlayer);
  return true;
}

void Game::CyclePlayMode() {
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
          CancelRequests();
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

void Game::ToggleHints() {
  GameRecord& r = gameRecord;
  r.showHints = !r.showHints;
  if (r.gameOver) return;
  // A request already running fills the values; its own or a fresh evaluation is not needed.
  if (r.showHints && !EngineBusy()) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
}

}  // namespace tavik
