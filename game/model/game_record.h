// The one game of the program: board, move string, redo line, the stacks of games set aside
// and reached by undo and redo, and the status flags that drawing and the game flow read.
// Columns are 0..6 from the left, rows 0..5 from the bottom; player 1 moved first.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"
#include "model/worker_shared.h"

namespace tavik {

struct GameRecord {
  GameRecord() = default;
  GameRecord(const GameRecord&) = delete;
  GameRecord& operator=(const GameRecord&) = delete;

  // What the engine's workers share; the references below name its parts as record fields.
  std::shared_ptr<WorkerShared> shared = std::make_shared<WorkerShared>();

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
  // Written by the engine's callback on worker threads, read when drawing.
  std::atomic<int32_t> (&columnValues)[kColumns] = shared->columnValues;
  uint32_t moveCount = 0;
  uint32_t mode = VersusComputer;
  bool gameOver = false;
  uint32_t gameOverTicks = 0;
  std::atomic<bool>& showHints = shared->showHints;  // also read by the engine's callback
  bool clearing = false;
  // Increased on every change of the moves; workers compare it with its value at the start of
  // their request.
  std::atomic<uint32_t>& positionCounter = shared->positionCounter;
  // The game's time, in milliseconds, as its clock last set it; a finished game notes it.
  uint32_t ticks = 0;

  // Puts the record back into its program-start state (empty stacks and board, VersusComputer).
  void Initialise();

  // Drops one disc of `player` into `column`; false (and nothing changed) for a column out of
  // range or full, or while the game is over or the board is clearing.
  bool RecordMove(int column, uint32_t player);

  // Marks every line of four (or more) through the given cell; true when there is one.
  bool CheckFour(int column, int row);

  void ResetRecord();
  void SetGameAside();

  // Plays `text` from the current state with alternating colours; stops with false at the
  // first character outside 1..7. Refused moves are skipped.
  bool ReplayMoveString(std::string_view text);

  bool UndoLastMove();
  // Plays the next move of the redo line, or else the first move of the next later game that
  // has one; false, and nothing changed, when there is none.
  bool RedoNextMove();

  // Puts the discs of a board that is being cleared back in their cells: the finished game
  // shows again, and its pause before clearing starts anew.
  void RestoreClearedBoard();

  void ClearColumnValues() { shared->ClearColumnValues(); }

 private:
  int RunLength(int column, int row, int dc, int dr, uint32_t player) const;
  void MarkRun(int column, int row, int dc, int dr, int length);
  uint32_t ParityPlayer() const { return moveCount % 2 == 0 ? 1 : 2; }
};

}  // namespace tavik
