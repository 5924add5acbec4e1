// Turns, falling discs, engine requests and the play modes.
#include "model/game_flow.h"

#include <algorithm>
#include <iterator>

#include "bridge/engine_library.h"
#include "bridge/engine_requests.h"
#include "model/beep.h"
#include "model/game_record.h"
#include "model/idle_timer.h"
#include "model/level.h"
#include "model/redraw.h"
#include "model/ticks.h"
#include "model/user_events.h"
#include "render/falling_discs.h"
#include "render/layout.h"

namespace tavik {

std::vector<PendingDrop> pendingDrops;
uint32_t humanSide = 0;

namespace {

uint32_t OtherColour(uint32_t colour) {
  return colour == 1 ? 2 : 1;
}

bool DiscsFalling() {
  return !pendingDrops.empty();
}

void EvaluateIfHintsShown() {
  if (gameRecord.showHints) StartEngineRequest(EvaluateRequest);
}

// After a computer move: the values for the person, shown or pondered quietly.
void EvaluateForThePerson() {
  StartEngineRequest(gameRecord.showHints ? EvaluateRequest : BackgroundEvaluateRequest);
}

// The position (by its counter) for which a move was asked at full strength: the right button
// and the demonstration play the engine's own column whatever the level.
uint32_t perfectMovePosition = 0;
bool perfectMoveAsked = false;

// The column the computer plays for the engine's answer: the person's opponent plays at the
// chosen level.
int ComputerColumn(int engineColumn) {
  const GameRecord& r = gameRecord;
  bool perfect = perfectMoveAsked && perfectMovePosition == positionCounter.load();
  if (r.mode != VersusComputer || perfect) return engineColumn;
  return LevelColumn(currentLevel, r.moves, engineColumn);
}

// The computer moves for the side to move; when that is the person's colour, the person takes
// the other one.
void AskComputerToMove() {
  perfectMoveAsked = true;
  perfectMovePosition = positionCounter.load();
  StartEngineRequest(ChooseMoveRequest);
  if (humanSide == static_cast<uint32_t>(gameRecord.currentPlayer)) {
    humanSide = OtherColour(humanSide);
  }
}

// The result of a finished game that a command put on the board (no landing disc ended it):
// the four is the person's when its colour, that of the last move, is `personSide`, or between
// two people, where every disc is a person's.
void NoteResultOnTheBoard(uint32_t personSide) {
  GameRecord& r = gameRecord;
  uint32_t lastMover = r.moveCount % 2 == 1 ? 1 : 2;
  r.humanWon = r.gameOver && r.won && (r.mode == TwoPlayers || lastMover == personSide);
}

void HandleEngineAnswer(int32_t code, const char* moves) {
  GameRecord& r = gameRecord;
  if (r.gameOver || DiscsFalling()) return;
  int column = code - 1;
  if (std::string_view(moves) == r.moves && column < kColumns && r.columnHeights[column] < kRows &&
      !r.clearing) {
    DropDisc(ComputerColumn(column), 1, true);
  } else if (r.mode == Demo) {
    ComputerMoveNow();
  }
}

void HandleDiscLanded(bool byComputer) {
  const GameRecord& r = gameRecord;
  if (r.gameOver) return;
  switch (r.mode) {
    case Demo:
      StartEngineRequest(ChooseMoveRequest);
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

}  // namespace

void NewGame() {
  CancelEngine();
  GameRecord& r = gameRecord;
  // The opening alternates: the computer opens when the person opened the game before.
  bool computerOpens = r.mode == VersusComputer && humanSide == 1;
  SetGameAside();
  switch (r.mode) {
    case Demo:
      StartEngineRequest(ChooseMoveRequest);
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

bool CanDrop(int column, int32_t startY, bool byComputer) {
  const GameRecord& r = gameRecord;
  if (column < 0 || column >= kColumns || r.columnHeights[column] >= kRows || r.gameOver ||
      r.clearing || startY < 1) {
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
  if (DropBlocked(column, startY, pending)) return false;
  // A person cannot queue a second disc behind his own.
  if (r.mode == VersusComputer && !byComputer &&
      std::any_of(pendingDrops.begin(), pendingDrops.end(),
                  [](const PendingDrop& drop) { return !drop.byComputer; })) {
    return false;
  }
  return true;
}

bool DropDisc(int column, int32_t startY, bool byComputer) {
  if (!CanDrop(column, startY, byComputer)) return false;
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
  double startHeight = static_cast<double>(layout.windowHeight - startY) / layout.cellSize;
  pendingDrops.push_back(
      {CurrentTicks(), static_cast<uint32_t>(column), startHeight, player, byComputer, false});
  r.currentPlayer = static_cast<int32_t>(OtherColour(player));
  redrawNeeded = true;
  return true;
}

void DiscLanded(PendingDrop& drop) {
  GameRecord& r = gameRecord;
  if (drop.column >= kColumns || r.columnHeights[drop.column] >= kRows || r.gameOver ||
      r.clearing) {
    return;
  }
  if (!RecordMove(static_cast<int>(drop.column), drop.player)) drop.landed = true;
  if (r.gameOver) {
    r.humanWon = r.won && !drop.byComputer;
    // The game is decided: the discs still in the air stop and vanish.
    for (PendingDrop& other : pendingDrops) other.landed = true;
    redrawNeeded = true;
  }
  PostUserEvent(drop.byComputer ? ComputerDiscLanded : HumanDiscLanded);
}

void ClearBoard() {
  GameRecord& r = gameRecord;
  if (r.clearing) return;
  if (r.moveCount == 0) return;
  r.clearing = true;
  uint32_t now = CurrentTicks();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint32_t player = r.cells[CellIndex(column, row)];
      if (player == 0) continue;
      double startHeight =
          static_cast<double>(layout.windowHeight - CellRect(column, row).y) / layout.cellSize;
      pendingDrops.push_back(
          {now, static_cast<uint32_t>(column), startHeight, player, false, false});
    }
  }
  std::fill(r.columnHeights.begin(), r.columnHeights.end(), 0);
  std::fill(std::begin(r.cells), std::end(r.cells), 0);
  redrawNeeded = true;
}

void ComputerMoveNow() {
  if (gameRecord.gameOver) {
    CancelEngine();
    ClearBoard();
    return;
  }
  if (!DiscsFalling()) AskComputerToMove();
}

void StartDemo() {
  GameRecord& r = gameRecord;
  if (r.mode == Demo) return;
  r.mode = Demo;
  if (r.gameOver) {
    CancelEngine();
    ClearBoard();
  } else if (!DiscsFalling()) {
    AskComputerToMove();
  }
  redrawNeeded = true;
}

void LoadMoveString(std::string_view text) {
  GameRecord& r = gameRecord;
  pendingDrops.clear();
  CancelEngine();
  SetGameAside();
  for (char c : text) {
    if (!IsMoveCharacter(c)) break;
    r.currentPlayer = r.moveCount % 2 == 0 ? 1 : 2;
    if (RecordMove(c - '1', static_cast<uint32_t>(r.currentPlayer))) {
      r.currentPlayer = static_cast<int32_t>(OtherColour(static_cast<uint32_t>(r.currentPlayer)));
    }
  }
  if (r.mode == Demo) r.mode = VersusComputer;
  if (r.showHints && !r.gameOver) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
  humanSide = static_cast<uint32_t>(r.currentPlayer);
  NoteResultOnTheBoard(humanSide);
}

bool UndoCommand() {
  CancelEngine();
  GameRecord& r = gameRecord;
  if (DiscsFalling()) {
    // The newest falling disc goes back into the hand of its colour; the record is untouched.
    uint32_t player = pendingDrops.back().player;
    pendingDrops.pop_back();
    r.currentPlayer = static_cast<int32_t>(player);
    humanSide = player;
    redrawNeeded = true;
    return true;
  }
  if (!UndoLastMove()) {
    Beep();
    return false;
  }
  humanSide = static_cast<uint32_t>(r.currentPlayer);
  // Back across a game boundary the earlier game may be a finished one.
  NoteResultOnTheBoard(humanSide);
  if (r.showHints && !r.gameOver) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
  return true;
}

bool RedoCommand() {
  CancelEngine();
  GameRecord& r = gameRecord;
  // The move is played again for the side whose turn it was: the person's when humanSide
  // names it.
  uint32_t personSide = humanSide;
  if (!RedoNextMove()) {
    Beep();
    return false;
  }
  pendingDrops.clear();
  NoteResultOnTheBoard(personSide);
  if (r.showHints && !r.gameOver) StartEngineRequest(EvaluateRequest);
  redrawNeeded = true;
  humanSide = static_cast<uint32_t>(r.currentPlayer);
  return true;
}

void HandleUserEvent(int32_t code, void* data) {
  const GameRecord& r = gameRecord;
  switch (code) {
    case IdleTimeout:
      StopIdleTimer();
      if (r.mode == VersusComputer && r.moveCount < 2 &&
          static_cast<uint32_t>(r.currentPlayer) == humanSide) {
        StartDemo();
      }
      break;
    case HumanDiscLanded:
      HandleDiscLanded(false);
      break;
    case ComputerDiscLanded:
      HandleDiscLanded(true);
      break;
    default:
      if (code >= 1 && code <= kColumns && data) {
        HandleEngineAnswer(code, static_cast<const char*>(data));
      }
      break;
  }
  // Every other code is an engine answer, which carries its request's copy of the move string.
  if (code != IdleTimeout && code != HumanDiscLanded && code != ComputerDiscLanded) {
    ReleaseRequestCopy(data);
  }
}

}  // namespace tavik
