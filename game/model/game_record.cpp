// The game record's rules: placing discs, finding fours, the redo line and the stacks of games
// that let undo and redo cross from one game into another.
#include "model/game_record.h"

#include <algorithm>
#include <cstring>

namespace tavik {
namespace {

// Text beyond kMaxMoves is cut, and the zeroed rest ends the string. RecordMove and RedoNextMove
// read a zero byte as the end of the known line.
void CopyMoveString(char (&target)[kMaxMoves + 1], std::string_view text) {
  std::memset(target, 0, sizeof target);
  std::memcpy(target, text.data(), std::min<size_t>(text.size(), kMaxMoves));
}

// The stack must not be empty; callers check first.
std::string PopTop(std::vector<std::string>& stack) {
  std::string top = std::move(stack.back());
  stack.pop_back();
  return top;
}

}  // namespace

// Counts the start cell too. A start off the board gives 0, so CheckFour can pass a neighbour
// without testing it.
int GameRecord::RunLength(int column, int row, int dc, int dr, uint32_t player) const {
  int length = 0;
  while (column >= 0 && column < kColumns && row >= 0 && row < kRows &&
         cells[CellIndex(column, row)] == player) {
    ++length;
    column += dc;
    row += dr;
  }
  return length;
}

void GameRecord::MarkRun(int column, int row, int dc, int dr, int length) {
  for (int i = 0; i < length; ++i) {
    winningCells[CellIndex(column + i * dc, row + i * dr)] = 1;
  }
}

void GameRecord::Initialise() {
  earlierGames.clear();
  laterGames.clear();
  mode = VersusComputer;
  showHints = false;
  humanWon = false;
  ResetRecord();
}

// A refused move changes nothing. The side to move is left to the caller, which switches it only
// after true.
bool GameRecord::RecordMove(int column, uint32_t player) {
  if (column < 0 || column >= kColumns || columnHeights[column] >= kRows || gameOver || clearing ||
      moveCount >= kMaxMoves) {
    return false;
  }
  int row = static_cast<int>(columnHeights[column]++);
  cells[CellIndex(column, row)] = player;

  char move = ColumnCharacter(column);
  moves[moveCount] = move;
  moves[moveCount + 1] = '\0';

  char old = redoLine[moveCount];
  if (old != move) {
    redoLine[moveCount] = move;
    if (old != '\0') {
      // The move leaves the known line: what followed it, and the games after it, are gone.
      std::memset(redoLine + moveCount + 1, 0, kMaxMoves - moveCount);
      laterGames.clear();
    }
  }
  ++moveCount;
  positionCounter.fetch_add(1);

  // A full board without a four also ends the game, with won still false.
  if (CheckFour(column, row) || moveCount >= kMaxMoves) {
    gameOver = true;
    gameOverTicks = ticks;
  } else {
    gameOver = false;
  }
  ClearColumnValues();
  return true;
}

// Adds the runs on both sides of the new disc: two behind and one ahead give 1 + 1 + 2 = 4. All
// four directions are tried even after a hit, so a disc that completes two fours marks both.
bool GameRecord::CheckFour(int column, int row) {
  static constexpr int kDirections[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  uint32_t player = cells[CellIndex(column, row)];
  bool any = false;
  for (const auto& [dc, dr] : kDirections) {
    int forward = RunLength(column + dc, row + dr, dc, dr, player);
    int backward = RunLength(column - dc, row - dr, -dc, -dr, player);
    if (1 + forward + backward >= 4) {
      won = true;
      winningCells[CellIndex(column, row)] = 1;
      MarkRun(column + dc, row + dr, dc, dr, forward);
      MarkRun(column - dc, row - dr, -dc, -dr, backward);
      any = true;
    }
  }
  return any;
}

void GameRecord::ResetRecord() {
  clearing = false;
  std::fill(columnHeights.begin(), columnHeights.end(), 0);
  std::memset(cells, 0, sizeof cells);
  std::memset(winningCells, 0, sizeof winningCells);
  won = false;
  ClearColumnValues();
  moveCount = 0;
  std::memset(moves, 0, sizeof moves);
  // Raised, never set back, so an engine answer for the old position no longer matches.
  positionCounter.fetch_add(1);
  std::memset(redoLine, 0, sizeof redoLine);
  currentPlayer = 1;
  gameOver = false;
  gameOverTicks = 0;
}

void GameRecord::SetGameAside() {
  if (moveCount > 0) earlierGames.emplace_back(moves);
  ResetRecord();
}

// A move that RecordMove refuses is skipped. A character that is no move stops the replay with
// false, and the moves before it stay on the board.
bool GameRecord::ReplayMoveString(std::string_view text) {
  for (char c : text) {
    if (!IsMoveCharacter(c)) return false;
    currentPlayer = static_cast<int32_t>(ParityPlayer());
    if (RecordMove(c - '1', static_cast<uint32_t>(currentPlayer))) {
      currentPlayer = static_cast<int32_t>(OtherColour(static_cast<uint32_t>(currentPlayer)));
    }
  }
  return true;
}

bool GameRecord::UndoLastMove() {
  // While the board is being cleared it is already empty and no longer matches the move string.
  if (clearing) return false;
  if (moveCount > 0) {
    // The redo line keeps the move taken back, which is how RedoNextMove finds it.
    --moveCount;
    int column = moves[moveCount] - '1';
    moves[moveCount] = '\0';
    positionCounter.fetch_add(1);
    uint32_t row = --columnHeights[column];
    cells[CellIndex(column, row)] = 0;
    currentPlayer = static_cast<int32_t>(OtherColour(static_cast<uint32_t>(currentPlayer)));
    std::memset(winningCells, 0, sizeof winningCells);
    won = false;
    gameOver = false;
    gameOverTicks = 0;
    ClearColumnValues();
    return true;
  }
  if (earlierGames.empty()) return false;
  // The redo line is saved, not the moves, which are empty by now, and before ResetRecord wipes
  // it. The replay then starts on an empty line, so RecordMove leaves laterGames alone.
  laterGames.emplace_back(redoLine);
  ResetRecord();
  ReplayMoveString(PopTop(earlierGames));
  return true;
}

bool GameRecord::RedoNextMove() {
  char next = redoLine[moveCount];
  if (next != '\0') {
    currentPlayer = static_cast<int32_t>(ParityPlayer());
    bool recorded = RecordMove(next - '1', static_cast<uint32_t>(currentPlayer));
    if (recorded)
      currentPlayer = static_cast<int32_t>(OtherColour(static_cast<uint32_t>(currentPlayer)));
    return recorded;
  }
  // A later game without moves (undo from an empty board leaves one) is skipped; when no later
  // game has a move, the game in play stays as it is.
  bool anyLaterMove = std::any_of(laterGames.begin(), laterGames.end(),
                                  [](const std::string& line) { return !line.empty(); });
  if (!anyLaterMove) return false;
  earlierGames.emplace_back(moves);
  std::string later = PopTop(laterGames);
  ResetRecord();
  // Filled after the reset, which would erase it. The redone moves then match the line, and the
  // remaining later games survive.
  CopyMoveString(redoLine, later);
  // An empty game is passed over by another round; the check above ensures that one with a move is
  // reached.
  return RedoNextMove();
}

// ClearBoard empties the cells and heights but not the moves, so the discs are rebuilt from these,
// colours alternating from 1: 445 gives column index 3 colours 1 and 2, and index 4 colour 1. The
// winning marks were never cleared.
void GameRecord::RestoreClearedBoard() {
  if (!clearing) return;
  clearing = false;
  std::fill(columnHeights.begin(), columnHeights.end(), 0);
  std::memset(cells, 0, sizeof cells);
  for (uint32_t i = 0; i < moveCount; ++i) {
    int column = moves[i] - '1';
    cells[CellIndex(column, static_cast<int>(columnHeights[column]++))] = i % 2 == 0 ? 1 : 2;
  }
  // Time measured from the game's end starts again at the restore.
  if (gameOver) gameOverTicks = ticks;
}

}  // namespace tavik
