// Exact search: move-level screening, forced blocks, the table's probe and replacement rules, and
// the abort.
#include "engine/search/exact_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/library/state.h"
#include "engine/search/search_aborted.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/line_tables.h"
#include "tests/engine/test_positions.h"

namespace zentu {
namespace {

// The value of the mover's move in column at depth, with the line lists pruned as a request does.
int8_t MoveValue(const TestPosition& p, int32_t column, int8_t depth, uint64_t& nodes) {
  PruneDeadLines(p.first, p.second);
  return ExactMoveValue(RequestContext(), p.Mover(), p.Opponent(), p.moveCount, column, p.heights,
                        depth, nodes);
}

int8_t MoveValue(const char* moves, int32_t column, int8_t depth) {
  uint64_t nodes = 0;
  return MoveValue(Parse(moves), column, depth, nodes);
}

TEST(ExactMoveValue, ScreensImmediateWinsAndBlocks) {
  struct Case {
    const char* moves;
    int32_t column;
    int8_t depth;
    int8_t value;
  };
  const Case cases[] = {
      {"445566", 3, 0, 0},                        // depth 0 answers 0, even for a winning move
      {"445566", 3, 1, 1},                        // a move that completes four
      {"445566", 7, 20, 1}, {"445566", 1, 3, 1},  // declining a win while keeping two
      {"121212", 3, 5, -1},                       // declining a win lets the opponent win at once
      {"121212", 1, 1, 1},  {"33445", 4, 9, -1},  // the opponent has two immediate wins
      {"33445", 2, 9, -1},  {"33445", 6, 9, -1},
      {"14141", 4, 9, -1},  // the opponent has one: every other column loses
      {"14141", 7, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveValue(c.moves, c.column, c.depth), c.value)
        << c.moves << " column " << c.column << " depth " << c.depth;
  }
}

// Searched to the end of the game, every move gets its exact class, as an independent solver
// (the book tools') gives it for the position after the move.
TEST(ExactMoveValue, FullDepthValuesAreTheSolvers) {
  struct Case {
    const char* moves;
    int32_t column;
    int8_t value;
  };
  const Case cases[] = {
      // First wins with 2 or 6 and loses with 1 or 5.
      {"7422341735647741166133573473242566", 1, -1},
      {"7422341735647741166133573473242566", 2, 1},
      {"7422341735647741166133573473242566", 5, -1},
      {"7422341735647741166133573473242566", 6, 1},
      // First could win at once in column 2 but plays 1; second must block in 2, after which
      // first wins with 6 (not 5): declining the win still wins.
      {"742234173564774116613357347324256621", 1, 1},
      {"74223417356477411661335734732425662112", 5, -1},
      {"74223417356477411661335734732425662112", 6, 1},
  };
  for (const Case& c : cases) {
    const int8_t depth = static_cast<int8_t>(kMaxMoveCount - std::strlen(c.moves));
    EXPECT_EQ(MoveValue(c.moves, c.column, depth), c.value) << c.moves << " column " << c.column;
  }
}

TEST(ExactMoveValue, FillingTheLastCellDraws) {
  const std::string moves(kFullDrawnBoard, 41);
  const int32_t lastColumn = kFullDrawnBoard[41] - '0';
  for (int8_t depth : {1, 2, 7}) EXPECT_EQ(MoveValue(moves.c_str(), lastColumn, depth), 0);
}

TEST(ExactMoveValue, SecondVisitAnswersFromTheTable) {
  const TestPosition p = Parse("2345");
  for (int32_t c = 1; c <= 7; ++c) {
    if (p.heights[c - 1] == 6) continue;
    uint64_t first = 0, second = 0;
    const int8_t value = MoveValue(p, c, 8, first);
    EXPECT_EQ(MoveValue(p, c, 8, second), value);
    EXPECT_GT(first, 0u) << c;
    EXPECT_EQ(second, 0u) << c;
  }
}

TEST(ExactMoveValue, AbortUnwindsAndLeavesTheSearchSound) {
  const char* moves = "7422341735647741166133573473242566";  // column 1 loses
  AbortSearch = true;
  EXPECT_THROW(MoveValue(moves, 1, 8), SearchAborted);
  AbortSearch = false;
  EXPECT_EQ(MoveValue(moves, 1, 8), -1);
  try {
    throw SearchAborted();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Operation aborted");
  }
}

// ExactNegamax on the position after "4444" (first to move; second's last stone in column 4), which
// nobody wins within a dozen moves, with its table slot set up beforehand and cleared afterwards.
class NegamaxProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    position_ = Parse("4444");
    PruneDeadLines(position_.first, position_.second);
    index_ = TranspositionIndex(position_.first, position_.second);
  }
  void TearDown() override { WriteTransposition(index_, 0, 0, 4, 0, 0, 0); }

  void Store(int8_t depth, uint8_t kind, int8_t value) {
    WriteTransposition(index_, position_.first, position_.second, 4, depth, kind, value);
  }
  int8_t Search(int8_t depth, int8_t alpha = -1, int8_t beta = 1) {
    nodes_ = 0;
    THeights heights = position_.heights;
    const int8_t value = ExactNegamax(RequestContext(), position_.first, position_.second, 4,
                                      heights, depth, alpha, beta, nodes_, 4);
    EXPECT_EQ(heights, position_.heights);
    return value;
  }
  TTransposition Slot() const { return TranspositionTables[4][index_]; }

  TestPosition position_;
  uint32_t index_ = 0;
  uint64_t nodes_ = 0;
};

TEST_F(NegamaxProbe, DepthZeroIsALeaf) {
  EXPECT_EQ(Search(0), 0);
  EXPECT_EQ(nodes_, 1u);
}

TEST_F(NegamaxProbe, ProvenValuesAnswerAtAnyDepth) {
  Store(-1, kUpperBound, -1);  // written without a depth, valid through its proven loss
  EXPECT_EQ(Search(9), -1);
  EXPECT_EQ(nodes_, 0u);
  Store(1, kLowerBound, 1);  // a win found shallow is a win deeper too
  EXPECT_EQ(Search(9), 1);
  EXPECT_EQ(nodes_, 0u);
  Store(3, kExactValue, 0);  // undecided at 3 says nothing about 5 ...
  EXPECT_EQ(Search(5), 0);
  EXPECT_GT(nodes_, 0u);
  Store(6, kExactValue, 0);  // ... but answers a shallower search
  EXPECT_EQ(Search(5), 0);
  EXPECT_EQ(nodes_, 0u);
}

TEST_F(NegamaxProbe, DeeperEntryOfTheSamePositionIsKept) {
  Store(10, kLowerBound, 0);  // narrows the window but does not answer
  Search(3);
  EXPECT_EQ(Slot().depth, 10);

  Store(2, kLowerBound, 0);
  Search(3);
  EXPECT_EQ(Slot().depth, 3);

  Store(-1, kExactValue, 0);  // depth-less undecided: never answers, always replaced
  Search(3);
  EXPECT_EQ(Slot().depth, 3);
}

TEST_F(NegamaxProbe, AnotherPositionInTheSlotIsReplaced) {
  WriteTransposition(index_, 0x1234, 0x5678, 4, 40, kExactValue, 0);
  Search(2);
  const uint64_t key1 = Slot().key1, key2 = Slot().key2;  // packed: copy out first
  EXPECT_EQ(key1, position_.first);
  EXPECT_EQ(key2, position_.second);
  EXPECT_EQ(Slot().depth, 2);
}

}  // namespace
}  // namespace zentu
