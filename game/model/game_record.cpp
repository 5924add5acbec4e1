// The game record's rules: placing discs, finding fours, the redo line and the stacks of games
// that let undo and redo cross from one game into another.
#include "model/game_record.h"

#include <algorithm>
#include <cstring>

#include "model/ticks.h"

namespace tavik {

GameRecord gameRecord;
std::atomic<uint32_t> positionCounter{0};

namespace {

uint32_t OtherPlayer(int32_t player) {
  return player == 1 ? 2 : 1;
}

uint32_t ParityPlayer() {
  return gameRecord.moveCount % 2 == 0 ? 1 : 2;
}

// Length of the run of `player`'s discs starting at (column, row), stepping by (dc, dr).
int RunLength(int column, int row, int dc, int dr, uint32_t player) {
  int length = 0;
  while (column >= 0 && column < kColumns && row >= 0 && row < kRows &&
         gameRecord.cells[CellIndex(column, row)] == player) {
    ++length;
    column += dc;
    row += dr;
  }
  return length;
}

void MarkRun(int column, int row, int dc, int dr, int length) {
  for (int i = 0; i < length; ++i) {
    gameRecord.winningCells[CellIndex(column + i * dc, row + i * dr)] = 1;
  }
}

void CopyMoveString(char (&target)[kMaxMoves + 1], std::string_view text) {
  std::memset(target, 0, sizeof target);
  std::memcpy(target, text.data(), std::min<size_t>(text.size(), kMaxMoves));
}

std::string PopTop(std::vector<std::string>& stack) {
  std::string top = std::move(stack.back());
  stack.pop_back();
  return top;
}

}  // namespace

void InitialiseRecord() {
  GameRecord& r = gameRecord;
  r.earlierGames.clear();
  r.laterGames.clear();
  r.mode = VersusComputer;
  r.showHints = false;
  r.humanWon = false;
  ResetRecord();
}

void ClearColumnValues() {
  for (auto& value : gameRecord.columnValues) value.store(0);
}

bool RecordMove(int column, uint32_t player) {
  GameRecord& r = gameRecord;
  if (column < 0 || column >= kColumns || r.columnHeights[column] >= kRows || r.gameOver ||
      r.clearing || r.moveCount >= kMaxMoves) {
    return false;
  }
  int row = static_cast<int>(r.columnHeights[column]++);
  r.cells[CellIndex(column, row)] = player;

  char move = ColumnCharacter(column);
  r.moves[r.moveCount] = move;
  r.moves[r.moveCount + 1] = '\0';

  char old = r.redoLine[r.moveCount];
  if (old != move) {
    r.redoLine[r.moveCount] = move;
    if (old != '\0') {
      // The move leaves the known line: what followed it, and the games after it, are gone.
      std::memset(r.redoLine + r.moveCount + 1, 0, kMaxMoves - r.moveCount);
      r.laterGames.clear();
    }
  }
  ++r.moveCount;
  positionCounter.fetch_add(1);

  if (CheckFour(column, row) || r.moveCount >= kMaxMoves) {
    r.gameOver = true;
    r.gameOverTicks = CurrentTicks();
  } else {
    r.gameOver = false;
  }
  ClearColumnValues();
  return true;
}

bool CheckFour(int column, int row) {
  static constexpr int kDirections[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  uint32_t player = gameRecord.cells[CellIndex(column, row)];
  bool any = false;
  for (const auto& [dc, dr] : kDirections) {
    int forward = RunLength(column + dc, row + dr, dc, dr, player);
    int backward = RunLength(column - dc, row - dr, -dc, -dr, player);
    if (1 + forward + backward >= 4) {
      gameRecord.won = true;
      gameRecord.winningCells[CellIndex(column, row)] = 1;
      MarkRun(column + dc, row + dr, dc, dr, forward);
      MarkRun(column - dc, row - dr, -dc, -dr, backward);
      any = true;
    }
  }
  return any;
}

void ResetRecord() {
  GameRecord& r = gameRecord;
  r.clearing = false;
  std::fill(r.columnHeights.begin(), r.columnHeights.end(), 0);
  std::memset(r.cells, 0, sizeof r.cells);
  std::memset(r.winningCells, 0, sizeof r.winningCells);
  r.won = false;
  ClearColumnValues();
  r.moveCount = 0;
  std::memset(r.moves, 0, sizeof r.moves);
  positionCounter.fetch_add(1);
  std::memset(r.redoLine, 0, sizeof r.redoLine);
  r.currentPlayer = 1;
  r.gameOver = false;
  r.gameOverTicks = 0;
}

void SetGameAside() {
  if (gameRecord.moveCount > 0) gameRecord.earlierGames.emplace_back(gameRecord.moves);
  ResetRecord();
}

bool ReplayMoveString(std::string_view text) {
  for (char c : text) {
    if (!IsMoveCharacter(c)) return false;
    gameRecord.currentPlayer = ParityPlayer();
    if (RecordMove(c - '1', gameRecord.currentPlayer)) {
      gameRecord.currentPlayer = OtherPlayer(gameRecord.currentPlayer);
    }
  }
  return true;
}

bool UndoLastMove() {
  GameRecord& r = gameRecord;
  // While the board is being cleared it is already empty and no longer matches the move string.
  if (r.clearing) return false;
  if (r.moveCount > 0) {
    --r.moveCount;
    int column = r.moves[r.moveCount] - '1';
    r.moves[r.moveCount] = '\0';
    positionCounter.fetch_add(1);
    uint32_t row = --r.columnHeights[column];
    r.cells[CellIndex(column, row)] = 0;
    r.currentPlayer = OtherPlayer(r.currentPlayer);
    std::memset(r.winningCells, 0, sizeof r.winningCells);
    r.won = false;
    r.gameOver = false;
    r.gameOverTicks = 0;
    ClearColumnValues();
    return true;
  }
  if (r.earlierGames.empty()) return false;
  r.laterGames.emplace_back(r.redoLine);
  ResetRecord();
  ReplayMoveString(PopTop(r.earlierGames));
  return true;
}

bool RedoNextMove() {
  GameRecord& r = gameRecord;
  char next = r.redoLine[r.moveCount];
  if (next != '\0') {
    r.currentPlayer = ParityPlayer();
    bool recorded = RecordMove(next - '1', r.currentPlayer);
    if (recorded) r.currentPlayer = OtherPlayer(r.currentPlayer);
    return recorded;
  }
  if (r.laterGames.empty()) return false;
  r.earlierGames.emplace_back(r.moves);
  std::string later = PopTop(r.laterGames);
  ResetRecord();
  CopyMoveString(r.redoLine, later);
  return RedoNextMove();
}

}  // namespace tavik
