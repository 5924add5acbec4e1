// The engine's value conventions, and every conversion between them:
// - an outcome, for the player to move: 1 wins, 0 draws, -1 loses. The transposition table keeps
//   it as a value with a kind that says which bound the value is;
// - the solver's scores (solver/solver.h): positive when the mover wins, the larger the sooner;
// - the exported scores: the solver's score of each column for the mover, kFullColumnScore when
//   the column is full;
// - the exported values: 1 the first player wins, -2 the second player wins, -1 a draw, 2 the
//   column is full.
#pragma once

#include <cstdint>

#include "engine/search/solver/solver.h"
#include "engine/search/transposition_table.h"

namespace zentu {

inline constexpr int32_t kWin = 1;
inline constexpr int32_t kDraw = 0;
inline constexpr int32_t kLoss = -1;
// No outcome is known.
inline constexpr int32_t kUnproven = 2;

inline constexpr int32_t kExportedFirstWins = 1;
inline constexpr int32_t kExportedSecondWins = -2;
inline constexpr int32_t kExportedDraw = -1;
inline constexpr int32_t kExportedFull = 2;
// The exported score of a full column: out of reach of every score (at most 21 either way).
inline constexpr int32_t kFullColumnScore = 100;

// The exported value of a move whose outcome for the mover of a position of moveCount stones is
// outcome.
constexpr int32_t ExportedValue(int32_t outcome, int32_t moveCount) {
  if (outcome == kDraw) return kExportedDraw;
  const bool firstMoves = moveCount % 2 == 0;
  return (outcome == kWin) == firstMoves ? kExportedFirstWins : kExportedSecondWins;
}

// The outcome of a solver score.
constexpr int32_t OutcomeOfScore(int score) {
  return solver::Sign(score);
}

// The least solver score of an outcome: what "at least this outcome" tells the solver.
constexpr int LeastScoreOf(int32_t outcome) {
  return outcome == kWin ? 1 : (outcome == kDraw ? 0 : -solver::kNoBound);
}

// How a proven outcome is stored: a win as a lower bound of 1, a loss as an upper bound of -1 (no
// deeper search changes either), a draw as an exact 0.
struct TStoredOutcome {
  uint8_t kind;
  int8_t value;
};
constexpr TStoredOutcome StoredOutcome(int32_t outcome) {
  if (outcome == kWin) return {kLowerBound, 1};
  if (outcome == kLoss) return {kUpperBound, -1};
  return {kExactValue, 0};
}

// The outcome a stored entry of a position of `stones` stones proves, else kUnproven: a bound at
// 1 or -1 proves a win or a loss at any depth, an exact 0 a draw only when searched to the end.
constexpr int32_t ProvenOutcome(uint8_t kind, int8_t value, int8_t depth, int32_t stones) {
  if (value == -1 && kind != kLowerBound) return kLoss;
  if (value == 1 && kind != kUpperBound) return kWin;
  if (value == 0 && kind == kExactValue && depth + stones == kMaxMoveCount) return kDraw;
  return kUnproven;
}

}  // namespace zentu
