// Self-play soak: the engine plays both sides from random openings through the exports, as the
// game's demonstration does. Every answer must be a legal column that keeps the position's value,
// so that every game ends as its opening position stood. TAVIK_SOAK_GAMES sets the number of
// games (default 200), TAVIK_SOAK_SEED the openings.
#include <cstdlib>
#include <random>

#include "engine/library/exports.h"
#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

int64_t Setting(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

// Openings take this many random moves: earlier positions off the books can take minutes.
constexpr int32_t kShortestOpening = 18;
constexpr int32_t kLongestOpening = 30;

enum class TState { kOpen, kWon, kFull };

TState StateOf(const std::string& moves, TColumnSet& playable) {
  uint64_t first, second;
  THeights heights;
  if (!ParseMoveString(moves.c_str(), first, second, heights)) return TState::kWon;
  playable = PlayableColumns(heights);
  return playable != 0 ? TState::kOpen : TState::kFull;
}

// Random moves that do not end the game; shorter when the game cannot go on without ending.
std::string RandomOpening(std::mt19937_64& random) {
  const auto length =
      static_cast<int32_t>(kShortestOpening + random() % (kLongestOpening - kShortestOpening + 1));
  std::string moves;
  TColumnSet playable = kAllColumns;
  for (int32_t tries = 0; static_cast<int32_t>(moves.size()) < length && tries < 100; ++tries) {
    const auto c = static_cast<int32_t>(random() % kColumnCount) + 1;
    const std::string next = moves + static_cast<char>('0' + c);
    TColumnSet after = 0;
    if (HasColumn(playable, c) && StateOf(next, after) == TState::kOpen) {
      moves = next;
      playable = after;
    }
  }
  return moves;
}

TEST(SelfPlaySoak, EveryAnswerIsLegalAndKeepsTheValue) {
  const int64_t games = Setting("TAVIK_SOAK_GAMES", 200);
  std::mt19937_64 random(static_cast<uint64_t>(Setting("TAVIK_SOAK_SEED", 20240611)));
  int32_t failures = 0;
  for (int64_t game = 0; game < games && failures < 5; ++game) {
    std::string moves = RandomOpening(random);
    TColumnSet playable = 0;
    ASSERT_EQ(StateOf(moves, playable), TState::kOpen) << moves;
    while (true) {
      const int32_t value = TruePositionValue(moves);
      // The game cancels whatever still runs before each request; so does this.
      ASSERT_EQ(::Cancel(), 1);
      const int32_t column = ::ChooseMove(moves.c_str());
      if (column < 1 || column > kColumnCount || !HasColumn(playable, column)) {
        ADD_FAILURE() << moves << ": illegal answer " << column;
        ++failures;
        break;
      }
      const std::string next = moves + static_cast<char>('0' + column);
      const TState state = StateOf(next, playable);
      const int32_t after = state == TState::kWon    ? 1
                            : state == TState::kFull ? 0
                                                     : -TruePositionValue(next);
      if (after != value) {
        ADD_FAILURE() << moves << ": " << column << " turns " << value << " into " << after;
        ++failures;
        break;
      }
      if (state != TState::kOpen) break;
      moves = next;
    }
  }
}

}  // namespace
}  // namespace zentu
