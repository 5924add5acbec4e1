// The pool that solves columns on threads: with more threads than columns to score, the spare
// threads search the same columns, yet each column's score comes out once and right, and taking a
// column away stops every thread on it.
#include "engine/choice/column_solver_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace zentu {
namespace {

solver::Board BoardOf(const char* moves) {
  solver::Board board;
  for (const char* m = moves; *m != '\0'; ++m) board.Play(*m - '1');
  return board;
}

TColumnOrder OrderOf(std::initializer_list<int32_t> columns) {
  TColumnOrder order;
  for (int32_t c : columns) order.columns[order.count++] = c;
  return order;
}

TColumnTask ExactScores() {
  TColumnTask task{true, {}};
  task.known.fill({-solver::kNoBound, solver::kNoBound});
  return task;
}

class ColumnSolverPoolTest : public ::testing::Test {
 protected:
  solver::TranspositionTable table_{solver::TranspositionTable::BucketBitsForMebibytes(16)};
  std::atomic<bool> abort_{false};
};

TEST_F(ColumnSolverPoolTest, SpareThreadsHelpButEachScoreComesOnce) {
  // "15365433535473 -14 -14 10 -14 14 -14 -14" from the truth file: columns 3, 5 and 4.
  const solver::Board board = BoardOf("15365433535473");
  for (const TColumnOrder& order : {OrderOf({5}), OrderOf({3, 5, 4})}) {
    ColumnSolverPool pool(table_, board, order, 4, ExactScores());
    EXPECT_EQ(pool.Threads(), 4);
    std::map<int32_t, int32_t> scores;
    int32_t column = 0, score = 0;
    while (pool.NextProven(abort_, column, score)) {
      EXPECT_TRUE(scores.emplace(column, score).second) << "column " << column << " came twice";
    }
    const std::map<int32_t, int32_t> truth{{3, 10}, {4, -14}, {5, 14}};
    for (const auto& [c, s] : scores) EXPECT_EQ(s, truth.at(c)) << "column " << c;
    EXPECT_EQ(scores.size(), static_cast<size_t>(order.count));
  }
}

TEST_F(ColumnSolverPoolTest, WinDrawLossValuesKeepOneThreadPerColumn) {
  ColumnSolverPool pool(table_, BoardOf("15365433535473"), OrderOf({3, 5}), 4);
  EXPECT_EQ(pool.Threads(), 2);
}

TEST_F(ColumnSolverPoolTest, AWithdrawnColumnStopsEveryThreadOnIt) {
  // So near the opening the solver alone takes minutes over a column.
  const solver::Board board = BoardOf("4453");
  ColumnSolverPool pool(table_, board, OrderOf({4}), 2, ExactScores());
  ASSERT_EQ(pool.Threads(), 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  pool.Withdraw(4);
  int32_t column = 0, score = 0;
  EXPECT_FALSE(pool.NextProven(abort_, column, score));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
      << "a thread went on searching the withdrawn column";
}

}  // namespace
}  // namespace zentu
