// Shared by the move-choice tests: requests run the way the exports run them, the column values
// they report, and the book tools' solver as the referee for what a move is worth.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/books/book_lookup.h"
#include "engine/choice/move_choice.h"
#include "engine/library/state.h"
#include "engine/search/search_aborted.h"
#include "engine/search/solver/solver_board.h"
#include "engine/threats/line_tables.h"
#include "tests/engine/test_positions.h"

namespace zentu {

// A position drawn as six rows from the top (row 6) down, seven characters each: 'F' a stone of
// the first player, 'S' of the second, '.' empty. The stones need not come from a real game.
inline TestPosition Picture(const std::array<const char*, kRowCount>& rows, int32_t moveCount) {
  TestPosition p;
  for (int32_t i = 0; i < kRowCount; ++i) {
    const int32_t row = kRowCount - i;
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      const char cell = rows[i][c - 1];
      if (cell == 'F') p.first |= CellMask[c][row];
      if (cell == 'S') p.second |= CellMask[c][row];
    }
  }
  p.heights = HeightsOfBoards(p.first | p.second);
  p.moveCount = moveCount;
  return p;
}

// Every (column, value) the callback received, in order.
inline std::vector<std::pair<int32_t, int32_t>> Reports;

inline void RecordReport(int32_t column, int32_t value) {
  Reports.emplace_back(column, value);
}

// The first value reported for each column (0: none), as the game keeps them.
inline std::array<int32_t, kColumnCount> FirstValues() {
  std::array<int32_t, kColumnCount> values{};
  for (auto [column, value] : Reports) {
    if (values[column - 1] == 0) values[column - 1] = value;
  }
  return values;
}

// Collects reports for the length of a test.
class ReportingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reports.clear();
    EvaluationCallback = &RecordReport;
  }
  void TearDown() override {
    EvaluationCallback = nullptr;
    AbortSearch = false;
  }
};

// ChooseMove's body for an accepted move string: parse, prune the line lists, choose, and keep
// the answer as an uncancelled request does.
inline int32_t ChooseFor(const char* moves) {
  TestPosition p = Parse(moves);
  PruneDeadLines(p.first, p.second);
  const int32_t column = ChooseMoveFor(RequestContext(), p.first, p.second, p.heights, p.moveCount);
  RequestContext().ThrowIfCancelled();
  RememberChosenMove();
  return column;
}

// Evaluate's body for an accepted move string.
inline void EvaluateFor(const char* moves) {
  TestPosition p = Parse(moves);
  PruneDeadLines(p.first, p.second);
  EvaluateColumns(RequestContext(), p.first, p.second, p.heights, p.moveCount);
}

// Evaluate's body, stopped once every column has a value (early in the game the replies it
// then searches take far too long for a test), as a caller would cancel it.
inline void EvaluateUntilKnown(const char* moves) {
  EvaluationCallback = [](int32_t column, int32_t value) {
    RecordReport(column, value);
    const auto values = FirstValues();
    if (std::find(values.begin(), values.end(), 0) == values.end()) AbortSearch = true;
  };
  try {
    EvaluateFor(moves);
  } catch (const SearchAborted&) {
  }
  AbortSearch = false;
  EvaluationCallback = &RecordReport;
}

// Confines the calling thread to one CPU of its mask for the life of the object.
class OneCpu {
 public:
  OneCpu() {
    sched_getaffinity(0, sizeof(saved_), &saved_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    confined_ = sched_setaffinity(0, sizeof(one), &one) == 0;
  }
  ~OneCpu() { sched_setaffinity(0, sizeof(saved_), &saved_); }
  bool Confined() const { return confined_; }

 private:
  cpu_set_t saved_;
  bool confined_ = false;
};

// The move books grow; a fixture that relies on a search must stay out of them.
inline void ExpectNoBookAnswer(const char* moves) {
  const TestPosition p = Parse(moves);
  EXPECT_EQ(BookAnswer(p.first, p.second, p.moveCount), 0) << moves << " is in a move book";
}

// The callback value of each column of the position, from the book tools' solver: 1 the move wins
// for the first player, -2 for the second, -1 draws, 2 the column is full.
std::array<int32_t, kColumnCount> TrueColumnValues(const std::string& moves);

// -1, 0 or 1: the value of the position for the player to move.
int32_t TruePositionValue(const std::string& moves);
int32_t TrueBoardValue(const solver::Board& board);

}  // namespace zentu
