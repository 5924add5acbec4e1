// The book generator's solver against the public scored position sets: every exact score, every
// value, and at the root a value-keeping answer with bounds that hold for every move.
#include "engine/search/solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace solver {
namespace {

std::vector<std::pair<std::string, int>> ReadScoredPositions(const std::string& file) {
  std::vector<std::pair<std::string, int>> positions;
  std::ifstream in(std::string(SCORED_POSITIONS_DIR) + "/" + file);
  std::string moves;
  int score;
  while (in >> moves >> score) positions.emplace_back(moves, score);
  EXPECT_EQ(positions.size(), 1000u) << file;
  return positions;
}

Board BoardOf(const std::string& moves) {
  Board board;
  EXPECT_TRUE(board.PlayMoves(moves)) << moves;
  return board;
}

class ScoredPositions : public testing::TestWithParam<const char*> {
 protected:
  static TranspositionTable& Table() {
    static TranspositionTable table(TranspositionTable::BucketBitsForMebibytes(64));
    return table;
  }
};

TEST_P(ScoredPositions, ScoreAndValueMatchEveryPosition) {
  Solver solver(Table());
  for (const auto& [moves, expected] : ReadScoredPositions(GetParam())) {
    const Board board = BoardOf(moves);
    EXPECT_EQ(solver.Score(board), expected) << moves;
    EXPECT_EQ(solver.Value(board), Sign(expected)) << moves;
    // With the value known beforehand, only the distance is searched.
    const ScoreBounds known = expected > 0   ? ScoreBounds{1, kNoBound}
                              : expected < 0 ? ScoreBounds{-kNoBound, -1}
                                             : ScoreBounds{0, 0};
    EXPECT_EQ(solver.Score(board, known), expected) << moves;
  }
}

// The answer keeps the value (and loses as late as possible when every move loses), and what
// the root search reports about each move holds for that move's true score.
TEST_P(ScoredPositions, BestMoveKeepsTheValueAndReportsSoundBounds) {
  Solver solver(Table());
  const auto positions = ReadScoredPositions(GetParam());
  for (size_t i = 0; i < positions.size(); i += 4) {
    const auto& [moves, expected] = positions[i];
    const Board board = BoardOf(moves);
    const RootResult result = solver.BestMove(board, true);
    ASSERT_EQ(result.value, Sign(expected)) << moves;
    if (result.exact) {
      EXPECT_EQ(result.score, expected) << moves;
    }
    // A lost position's answer is the first column in move order that loses that late, so the
    // books' answers depend on the position alone.
    int order[kWidth];
    const int count = solver.OrderedColumns(board, order);
    const int* const answerAt = std::find(order, order + count, result.column);
    ASSERT_NE(answerAt, order + count) << moves;
    for (int column = 0; column < kWidth; ++column) {
      if (!board.CanPlay(column)) continue;
      int after;
      if (board.IsWinningColumn(column)) {
        after = WinNowScore(board.Moves());
      } else {
        Board next = board;
        next.Play(column);
        after = -solver.Score(next);
      }
      EXPECT_LE(result.afterMove[column].lower, after) << moves << " column " << column;
      EXPECT_GE(result.afterMove[column].upper, after) << moves << " column " << column;
      if (column == result.column) {
        EXPECT_EQ(Sign(after), result.value) << moves;
        if (result.value < 0) {
          EXPECT_EQ(after, expected) << moves;
        }
      } else if (result.value < 0 &&
                 std::find(static_cast<const int*>(order), answerAt, column) != answerAt) {
        EXPECT_LT(after, expected) << moves << " column " << column << " comes first";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ScoredPositions,
                         testing::Values("end-easy.txt", "middle-easy.txt"));

// An abort unwinds the search; what the table kept is proven, so the next search is right.
TEST(Solver, AbortFlagEndsTheSearchAndLeavesTheTableSound) {
  TranspositionTable table(TranspositionTable::BucketBitsForMebibytes(16));
  Solver solver(table);
  std::atomic<bool> abort{true};
  solver.SetAbortFlag(&abort);
  const Board board = BoardOf("4444");  // far from any quick answer
  EXPECT_THROW(solver.Value(board), Aborted);
  EXPECT_LT(solver.Nodes(), 2048u);
  abort = false;
  EXPECT_EQ(solver.Score(BoardOf("2252576253462244111563365343671351441")), -1);
}

// Bounds merge to the tighter of each, the proving move is kept until a new one is given, and a
// full bucket gives up its cheapest entry, never one of another key's.
TEST(TranspositionTable, KeepsTightestBoundsAndTheMoveAndEvictsTheCheapest) {
  TranspositionTable table(TranspositionTable::BucketBitsForMebibytes(16));
  const uint64_t key = BoardOf("4433").SymmetricKey();
  EXPECT_EQ(table.ProbeEntry(key, -5, 7).move, -1);
  table.Store(key, -2, 6, 10, 4);
  table.Store(key, -3, 3, 1);
  const TableEntry entry = table.ProbeEntry(key, -5, 7);
  EXPECT_EQ(entry.bounds.lower, -2);
  EXPECT_EQ(entry.bounds.upper, 3);
  EXPECT_EQ(entry.move, 4);

  // Four times as many cheap entries as the table holds (odd keys: never a position's, whose
  // first column's key bits are zero when it is empty) fill every bucket; the costly one stays.
  const size_t capacity = table.Bytes() / sizeof(uint64_t);
  for (uint64_t other = 0; other < 4 * capacity; ++other) table.Store(other << 8 | 1, 0, 0, 0);
  EXPECT_EQ(table.Probe(key, -5, 7).upper, 3);
  EXPECT_EQ(table.Probe(uint64_t{5} << 40, -5, 7).lower, -5);
}

TEST(Board, PlayMovesRefusesWhatIsNotAPositionToMoveIn) {
  for (const char* moves : {"1111111", "1212121", "4x", "0"}) {
    Board board;
    EXPECT_FALSE(board.PlayMoves(moves)) << moves;
  }
}

TEST(Board, MirrorImagesShareTheSymmetricKey) {
  EXPECT_EQ(BoardOf("1223").SymmetricKey(), BoardOf("7665").SymmetricKey());
  EXPECT_NE(BoardOf("1223").Key(), BoardOf("7665").Key());
  EXPECT_NE(BoardOf("1223").SymmetricKey(), BoardOf("1224").SymmetricKey());
}

}  // namespace
}  // namespace solver
