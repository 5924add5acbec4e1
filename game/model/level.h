// Playing strength against a person. Perfect plays the engine's column; Medium and Easy still
// ask the engine, and then, with a fixed chance per move, play a random column that does not
// let the opponent win at once instead. Plain rules on a move string, no SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace tavik {

enum class Level : uint8_t { Perfect, Medium, Easy };

// Perfect -> Medium -> Easy -> Perfect.
Level NextLevel(Level level);

// "Perfect", "Medium", "Easy".
const char* LevelName(Level level);

// The level of a name as LevelName gives it, in any case of letters; nothing for another word.
std::optional<Level> LevelFromName(std::string_view name);

// The column (0..6) the computer plays at `level` in the position of `moves` (1..7 per move,
// a position that is not over), where the engine chose `engineColumn` (0..6):
// - Perfect: the engine's column.
// - Medium: a column that wins at once when there is one; otherwise, 1 time in 4, a random
//   column after which the opponent cannot win at once (the engine's column when none is).
// - Easy: when a column wins at once, it is taken half the time, and the other half a random
//   column that neither wins nor lets the opponent win at once; otherwise, 2 times in 3, a
//   random column after which the opponent cannot win at once.
int LevelColumn(Level level, std::string_view moves, int engineColumn, std::mt19937& random);

}  // namespace tavik
