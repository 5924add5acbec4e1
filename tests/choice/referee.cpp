// The referee for positions no file scores: the book tools' solver answers what a move is worth.
// The engine solves its open columns with the same solver, so this referee checks everything
// around the solver; the solver itself is checked against the reference scores in
// tests/engine/data.
#include <memory>

#include "engine/search/solver/solver.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {

namespace {

solver::Solver& Referee() {
  static solver::TranspositionTable table(solver::TranspositionTable::BucketBitsForMebibytes(64));
  static solver::Solver referee(table);
  return referee;
}

}  // namespace

int32_t TrueBoardValue(const solver::Board& board) {
  return Referee().Value(board);
}

int32_t TruePositionValue(const std::string& moves) {
  solver::Board board;
  EXPECT_TRUE(board.PlayMoves(moves)) << moves;
  return Referee().Value(board);
}

std::array<int32_t, kColumnCount> TrueColumnValues(const std::string& moves) {
  solver::Board board;
  EXPECT_TRUE(board.PlayMoves(moves)) << moves;
  const bool firstMoves = moves.size() % 2 == 0;
  std::array<int32_t, kColumnCount> values{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!board.CanPlay(c - 1)) {
      values[c - 1] = 2;
      continue;
    }
    int32_t moverValue = 1;
    if (!board.IsWinningColumn(c - 1)) {
      solver::Board after = board;
      after.Play(c - 1);
      moverValue = -Referee().Value(after);
    }
    if (moverValue == 0) {
      values[c - 1] = -1;
    } else {
      values[c - 1] = (moverValue > 0) == firstMoves ? 1 : -2;
    }
  }
  return values;
}

}  // namespace zentu
