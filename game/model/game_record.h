// The one game of the program: board, move string, redo line, the stacks of games set aside
// and reached by undo and redo, and the status flags that drawing and the game flow read.
// Columns are 0..6 from the left, rows 0..5 from the bottom; player 1 moved first.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavik {

constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kCells = kColumns * kRows;
constexpr int kMaxMoves = kCells;

enum PlayMode : uint32_t { Demo = 0, VersusComputer = 1, TwoPlayers = 2 };

struct GameRecord {
  std::vector<std::string> earlierGames;  // top = back
  std::vector<std::string> laterGames;    // top = back
  int32_t currentPlayer = 1;
  std::vector<uint32_t> columnHeights = std::vector<uint32_t>(kColumns, 0);
  uint32_t cells[kCells] = {};        // index column * 6 + row
  uint8_t winningCells[kCells] = {};  // same index
  bool won = false;
  bool humanWon = false;
  char moves[kMaxMoves + 1] = {};
  char redoLine[kMaxMoves + 1] = {};
  // Written by the engine's callback on worker threads, read by the frame: single atomic
  // stores and loads, no lock.
  std::atomic<int32_t> columnValues[kColumns] = {};
  uint32_t moveCount = 0;
  uint32_t mode = VersusComputer;
  bool gameOver = false;
  uint32_t gameOverTicks = 0;
  std::atomic<bool> showHints = false;  // also read by the engine's callback
  bool clearing = false;
};

extern GameRecord gameRecord;

// Increased on every change of the record's moves. Engine workers compare it with its value at
// the start of their request to drop a request whose position has gone, without a lock.
extern std::atomic<uint32_t> positionCounter;

// Puts the record back into its program-start state (empty stacks and board, VersusComputer).
void InitialiseRecord();

inline uint32_t CellIndex(int column, int row) {
  return column * kRows + row;
}
inline char ColumnCharacter(int column) {
  return static_cast<char>('1' + column);
}
inline bool IsMoveCharacter(char c) {
  return c >= '1' && c <= '7';
}

// Drops one disc of `player` into `column`; false (and nothing changed) for a column out of
// range or full, or while the game is over or the board is clearing.
bool RecordMove(int column, uint32_t player);

// Marks every line of four (or more) through the given cell; true when there is one.
bool CheckFour(int column, int row);

void ResetRecord();
void SetGameAside();

// Plays `text` from the current state with alternating colours; stops with false at the first
// character outside 1..7. Refused moves are skipped.
bool ReplayMoveString(std::string_view text);

bool UndoLastMove();
bool RedoNextMove();

void ClearColumnValues();

}  // namespace tavik
