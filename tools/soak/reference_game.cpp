// The referee's board: a plain grid, scanned in the four directions from the newest disc.
#include "reference_game.h"

namespace reliability {

// Keeps a board, column heights and move string that change together in Play, which refuses a move
// before touching any of them. PlayText feeds it characters, and CompletesFour decides whether the
// newest disc wins.
bool ReferenceGame::Play(int column) {
  if (!Playable(column)) return false;
  const int row = heights_[column]++;
  // The parity is read before the move is appended: with 3 moves played, the next disc is player
  // 2's.
  cells_[column][row] = moves_.size() % 2 == 0 ? 1 : 2;
  moves_ += static_cast<char>('1' + column);
  if (CompletesFour(column, row)) won_ = true;
  return true;
}

void ReferenceGame::PlayText(std::string_view text, bool stopAtOther) {
  for (char c : text) {
    if (c < '1' || c > '7') {
      if (stopAtOther) return;
      continue;
    }
    Play(c - '1');
  }
}

bool ReferenceGame::CompletesFour(int column, int row) const {
  const int player = cells_[column][row];
  constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto& d : kDirections) {
    // The disc itself counts once and both sides add to it, so filling the gap between three and
    // three gives 7.
    int count = 1;
    for (int sign : {1, -1}) {
      int c = column + sign * d[0];
      int r = row + sign * d[1];
      while (c >= 0 && c < kColumns && r >= 0 && r < kRows && cells_[c][r] == player) {
        ++count;
        c += sign * d[0];
        r += sign * d[1];
      }
    }
    if (count >= 4) return true;
  }
  return false;
}

}  // namespace reliability
