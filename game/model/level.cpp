// The levels' move choice on a small board of its own.
#include "model/level.h"

#include <array>
#include <cctype>
#include <vector>

namespace tavik {

namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 6;

struct Board {
  std::array<std::array<uint8_t, kHeight>, kWidth> cells{};  // [column][row from the bottom]
  std::array<int, kWidth> heights{};
  uint8_t toMove = 1;

  bool Playable(int column) const { return heights[column] < kHeight; }

  // The column must be playable: there is no check here, and a full one would be written past its
  // top row.
  void Play(int column) {
    cells[column][heights[column]++] = toMove;
    toMove = toMove == 1 ? 2 : 1;
  }

  uint8_t At(int column, int row) const {
    // Cells off the board read as 0, which matches neither player, so a run in WinsAt ends at the
    // edge without checks of its own.
    if (column < 0 || column >= kWidth || row < 0 || row >= kHeight) return 0;
    return cells[column][row];
  }

  // Whether the side to move makes four by playing `column`.
  bool WinsAt(int column) const {
    if (!Playable(column)) return false;
    int row = heights[column];
    // Each line is walked both ways from the new disc, so a gap filled in the middle counts too:
    // own discs in columns 1, 2 and 4 and a drop into 3 give 1 + 1 + 2 = 4.
    static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : kDirections) {
      int count = 1;
      for (int sign : {1, -1}) {
        for (int step = 1; step < 4; ++step) {
          if (At(column + sign * step * d[0], row + sign * step * d[1]) != toMove) break;
          ++count;
        }
      }
      if (count >= 4) return true;
    }
    return false;
  }

  // Play hands the turn over on the copy, so WinsAt then asks about the opponent's replies. The
  // column must be playable.
  bool OpponentWinsAfter(int column) const {
    Board after = *this;
    after.Play(column);
    for (int c = 0; c < kWidth; ++c) {
      if (after.WinsAt(c)) return true;
    }
    return false;
  }
};

Board BoardOf(std::string_view moves) {
  Board board;
  for (char c : moves) {
    int column = c - '1';
    if (column >= 0 && column < kWidth && board.Playable(column)) board.Play(column);
  }
  return board;
}

bool Chance(std::mt19937& random, int times, int outOf) {
  return std::uniform_int_distribution<int>(1, outOf)(random) <= times;
}

// The list must not be empty, or size() - 1 would wrap around to a huge bound.
int Pick(const std::vector<int>& columns, std::mt19937& random) {
  return columns[std::uniform_int_distribution<size_t>(0, columns.size() - 1)(random)];
}

}  // namespace

Level NextLevel(Level level) {
  switch (level) {
    case Level::Perfect:
      return Level::Medium;
    case Level::Medium:
      return Level::Easy;
    default:
      return Level::Perfect;
  }
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Medium:
      return "Medium";
    case Level::Easy:
      return "Easy";
    default:
      return "Perfect";
  }
}

std::optional<Level> LevelFromName(std::string_view name) {
  for (Level level : {Level::Perfect, Level::Medium, Level::Easy}) {
    std::string_view known = LevelName(level);
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size(); ++i) {
      // The cast matters because tolower is undefined for negative char values other than EOF.
      same = same && std::tolower(static_cast<unsigned char>(name[i])) ==
                         std::tolower(static_cast<unsigned char>(known[i]));
    }
    if (same) return level;
  }
  return std::nullopt;
}

int LevelColumn(Level level, std::string_view moves, int engineColumn, std::mt19937& random) {
  if (level == Level::Perfect) return engineColumn;
  Board board = BoardOf(moves);
  std::vector<int> wins;
  std::vector<int> safe;  // neither wins nor lets the opponent win at once
  for (int c = 0; c < kWidth; ++c) {
    if (!board.Playable(c)) continue;
    if (board.WinsAt(c)) {
      wins.push_back(c);
    } else if (!board.OpponentWinsAfter(c)) {
      safe.push_back(c);
    }
  }
  // The range test comes first because WinsAt indexes the heights with the column.
  bool engineWins = engineColumn >= 0 && engineColumn < kWidth && board.WinsAt(engineColumn);
  // Among several wins the engine's own choice is preferred, then the leftmost.
  int win = wins.empty() ? -1 : (engineWins ? engineColumn : wins.front());

  if (win >= 0) {
    // Medium takes the win without drawing a random number. Easy passes it up about half the time,
    // but not when there is no other column to pick from.
    if (level == Level::Medium || Chance(random, 1, 2) || safe.empty()) return win;
    return Pick(safe, random);
  }
  // No column wins at once here, so the list holds every playable column that does not allow an
  // immediate reply win. When it is empty, the engine's column stands even if the random move was
  // drawn.
  bool randomMove = level == Level::Medium ? Chance(random, 1, 4) : Chance(random, 2, 3);
  if (!randomMove || safe.empty()) return engineColumn;
  return Pick(safe, random);
}

}  // namespace tavik
