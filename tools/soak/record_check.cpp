// The record compared field by field with a replay of its own move string.
#include "record_check.h"

#include <cstring>
#include <string_view>

#include "model/game.h"
#include "model/game_record.h"
#include "reference_game.h"
#include "shell/app_state.h"

namespace reliability {

// Replays the record's move string on a fresh ReferenceGame and returns the first difference as
// text. The string itself is checked first, because the board, the heights and the end of the game
// are all judged against its replay.
std::string RecordProblem() {
  const tavik::GameRecord& r = tavik::game.gameRecord;
  // The search is bounded by the array, so a string without a terminator is not read past its end.
  const size_t length = strnlen(r.moves, sizeof r.moves);
  if (length != r.moveCount) {
    return "move count " + std::to_string(r.moveCount) + " but " + std::to_string(length) +
           " moves in \"" + std::string(r.moves, length) + "\"";
  }
  const std::string_view moves(r.moves, length);
  ReferenceGame reference;
  for (char c : moves) {
    // Play also refuses a full column and a move after the game is over, so those count as illegal
    // too.
    if (!tavik::IsMoveCharacter(c) || !reference.Play(c - '1')) {
      return "the record holds an illegal move string \"" + std::string(moves) + "\"";
    }
  }
  // While the board clears, its cells are already empty and only the moves remain.
  if (r.clearing) return {};
  for (int column = 0; column < tavik::kColumns; ++column) {
    if (r.columnHeights[column] != static_cast<uint32_t>(reference.Height(column))) {
      return "height of column " + std::to_string(column + 1) + " wrong after \"" +
             std::string(moves) + "\"";
    }
    for (int row = 0; row < tavik::kRows; ++row) {
      if (r.cells[tavik::CellIndex(column, row)] !=
          static_cast<uint32_t>(reference.Cell(column, row))) {
        return "cell " + std::to_string(column + 1) + "/" + std::to_string(row + 1) +
               " wrong after \"" + std::string(moves) + "\"";
      }
    }
  }
  if (r.won != reference.Won() || r.gameOver != reference.Over()) {
    return "end of game wrong after \"" + std::string(moves) + "\"";
  }
  // The turn is compared only while the game goes on and no drop is pending: after 4 moves it must
  // be 1, after 5 it must be 2.
  if (!r.gameOver && tavik::game.pendingDrops.empty() &&
      r.currentPlayer != (r.moveCount % 2 == 0 ? 1 : 2)) {
    return "wrong side to move after \"" + std::string(moves) + "\"";
  }
  return {};
}

}  // namespace reliability
