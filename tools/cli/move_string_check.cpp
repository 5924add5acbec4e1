// The move-string rules: columns 1 to 7, at most six stones per column, no move after a four.
#include "move_string_check.h"

#include <array>

namespace cli {

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;

using Grid = std::array<std::array<int, kRows>, kColumns>;  // 0 empty, 1 or 2 the player

// Does the stone at (column, row) stand in a line of four of its player?
bool CompletesFour(const Grid& grid, int column, int row) {
  const int player = grid[column][row];
  constexpr int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto& d : directions) {
    int count = 1;
    for (int sign : {1, -1}) {
      int c = column + sign * d[0], r = row + sign * d[1];
      while (c >= 0 && c < kColumns && r >= 0 && r < kRows && grid[c][r] == player) {
        ++count;
        c += sign * d[0];
        r += sign * d[1];
      }
    }
    if (count >= 4) return true;
  }
  return false;
}

}  // namespace

std::string MoveStringProblem(std::string_view moves) {
  Grid grid{};
  std::array<int, kColumns> heights{};
  for (size_t i = 0; i < moves.size(); ++i) {
    const char ch = moves[i];
    const std::string move = "move " + std::to_string(i + 1);
    if (ch < '1' || ch > '7') {
      return move + " is '" + std::string(1, ch) + "', not a column 1 to 7";
    }
    const int column = ch - '1';
    if (heights[column] == kRows) return move + " goes into column " + ch + ", which is full";
    if (i > 0 && CompletesFour(grid, moves[i - 1] - '1', heights[moves[i - 1] - '1'] - 1)) {
      return move + " comes after the game was won by move " + std::to_string(i);
    }
    grid[column][heights[column]++] = static_cast<int>(i % 2) + 1;
  }
  if (!moves.empty() && CompletesFour(grid, moves.back() - '1', heights[moves.back() - '1'] - 1)) {
    return "the game is already won by the last move";
  }
  return {};
}

}  // namespace cli
