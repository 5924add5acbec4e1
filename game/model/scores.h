// Scores across games: wins, draws and losses of the person against the computer at each
// level, and the wins of each colour and the draws between two people. Counted when a game
// ends on the board; kept as a few lines of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/level.h"
#include "model/outcome.h"

namespace tavik {

struct Tally {
  uint32_t wins = 0;  // between two people: yellow's
  uint32_t draws = 0;
  uint32_t losses = 0;  // between two people: red's

  bool operator==(const Tally&) const = default;
};

constexpr int kLevelCount = 3;

struct Scores {
  Tally versus[kLevelCount];  // by Level
  Tally twoPlayers;

  bool operator==(const Scores&) const = default;

  // Counts a game that ended in `mode` (a PlayMode): against the computer at `level`, between
  // two people by colour; the demonstration and Undecided count nothing.
  void Count(uint32_t mode, Outcome outcome, Level level);
  const Tally& AtLevel(Level level) const { return versus[static_cast<int>(level)]; }
};

// The lines of the scores file: "perfect=W D L", "medium=…", "easy=…", "two-players=Y D R".
std::string ScoresText(const Scores& scores);

// The scores of a file's text; nothing when it is not such a text (a line without `=`, a key
// it does not know, counts that are not three numbers).
std::optional<Scores> ParseScores(std::string_view text);

// The scores in short for the status line: "W 2 D 0 L 1", or between two people
// "Yellow 2 Red 1 Draws 0".
std::string VersusSummary(const Tally& tally);
std::string TwoPlayerSummary(const Tally& tally);

}  // namespace tavik
