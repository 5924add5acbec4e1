// What the move-choice pipeline hands to its search: the position, the columns to choose among,
// what is already known about them and how far to look.
#pragma once

#include <chrono>
#include <climits>
#include <cstdint>

#include "engine/choice/choice_position.h"

namespace zentu {

inline constexpr int32_t kNoDepthLimit = INT32_MAX;
// Positions of known outcome look no deeper than this.
inline constexpr int32_t kKnownOutcomeDepthLimit = 24;

struct TSearchRequest {
  TChoicePosition position;
  // Winning columns already known.
  TColumnSet knownWins = 0;
  TColumnSet candidates = 0;
  // The deepening stops before it reaches this depth.
  int32_t depthLimit = kNoDepthLimit;
  // A winning move is known; every move is known to lose; the best known result is a draw.
  bool winningMode = false;
  bool losingMode = false;
  bool drawingMode = false;
  // The end of the heuristic phase, 300 ms after the search started.
  std::chrono::steady_clock::time_point deadline{};
  // Whether a deepening search tells the candidates apart. Off where they are known to be equal to
  // the last stone (the same exact score): then the choice among them is a book answer's.
  bool deepen = true;

  bool AnyMode() const { return winningMode || losingMode || drawingMode; }
};

}  // namespace zentu
