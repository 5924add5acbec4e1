// The record's rules: refused moves, lines of four, draws, and undo and redo within and across
// games.
#include "model/game_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/ticks.h"

namespace tavik {
namespace {

uint32_t FixedTicks() {
  return 4242;
}

using Cells = std::set<std::pair<int, int>>;  // (column, row from the bottom)

// What a person could see or reach of the record, for comparing states.
struct Snapshot {
  std::string moves, redoLine;
  std::vector<std::string> earlier, later;
  std::vector<uint32_t> cells, heights;
  int32_t currentPlayer;
  bool gameOver, won;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  const GameRecord& r = gameRecord;
  return {r.moves,
          r.redoLine,
          r.earlierGames,
          r.laterGames,
          std::vector<uint32_t>(std::begin(r.cells), std::end(r.cells)),
          r.columnHeights,
          r.currentPlayer,
          r.gameOver,
          r.won};
}

Cells WinningCells() {
  Cells marked;
  for (int c = 0; c < kColumns; ++c)
    for (int row = 0; row < kRows; ++row)
      if (gameRecord.winningCells[CellIndex(c, row)]) marked.insert({c, row});
  return marked;
}

class GameRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(FixedTicks);
    InitialiseRecord();
  }
  void TearDown() override { SetTickSource(nullptr); }
};

// A board filled with no line of four, and one whose 42nd disc makes the first four.
constexpr const char* kDrawnGame = "225344533673453576212645522737771141641166";
constexpr const char* kWonOnLastDisc = "242436417642466154675732125513352675117337";

TEST_F(GameRecordTest, RefusedMovesChangeNothing) {
  struct Case {
    const char* name;
    const char* moves;
    int column;
    bool clearing;
  };
  const Case cases[] = {
      {"seventh disc in a column", "111111", 0, false},
      {"column right of the board", "", 7, false},
      {"negative column", "", -1, false},
      {"game already won", "1212121", 2, false},
      {"board full", kDrawnGame, 0, false},
      {"board clearing", "12", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitialiseRecord();
    ASSERT_TRUE(ReplayMoveString(c.moves));
    gameRecord.clearing = c.clearing;
    gameRecord.columnValues[2] = -1;
    Snapshot before = Take();
    EXPECT_FALSE(RecordMove(c.column, 1));
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(gameRecord.columnValues[2], -1);
  }
}

TEST_F(GameRecordTest, MoveUpdatesBoardStringAndColumnValues) {
  gameRecord.columnValues[4] = 2;
  ASSERT_TRUE(RecordMove(3, 1));
  ASSERT_TRUE(RecordMove(3, 2));
  EXPECT_STREQ(gameRecord.moves, "44");
  EXPECT_STREQ(gameRecord.redoLine, "44");
  EXPECT_EQ(gameRecord.moveCount, 2u);
  EXPECT_EQ(gameRecord.columnHeights[3], 2u);
  EXPECT_EQ(gameRecord.cells[CellIndex(3, 0)], 1u);
  EXPECT_EQ(gameRecord.cells[CellIndex(3, 1)], 2u);
  EXPECT_EQ(gameRecord.columnValues[4], 0);
  EXPECT_FALSE(gameRecord.gameOver);
}

TEST_F(GameRecordTest, FinishedGamesAndTheirLines) {
  struct Case {
    const char* name;
    const char* moves;
    bool won;
    Cells line;
  };
  const Case cases[] = {
      {"vertical", "1212121", true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {"falling diagonal by the second player",
       "342322171711",
       true,
       {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {"five in a row from filling a gap",
       "112244553",
       true,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {"horizontal and rising diagonal at once",
       "152636576717714",
       true,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 3}}},
      {"full board without a line is a draw", kDrawnGame, false, {}},
      {"42nd disc making a line is a win", kWonOnLastDisc, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitialiseRecord();
    ASSERT_TRUE(ReplayMoveString(c.moves));
    EXPECT_TRUE(gameRecord.gameOver);
    EXPECT_EQ(gameRecord.gameOverTicks, 4242u);
    EXPECT_EQ(gameRecord.won, c.won);
    if (!c.line.empty()) {
      EXPECT_EQ(WinningCells(), c.line);
    }
    if (!c.won) {
      EXPECT_TRUE(WinningCells().empty());
    }
  }
}

TEST_F(GameRecordTest, ReplayStopsAtTheFirstCharacterOutsideTheColumns) {
  EXPECT_FALSE(ReplayMoveString("12x34"));
  EXPECT_STREQ(gameRecord.moves, "12");
  EXPECT_EQ(gameRecord.currentPlayer, 1);
  EXPECT_TRUE(ReplayMoveString(""));
  EXPECT_STREQ(gameRecord.moves, "12");
}

TEST_F(GameRecordTest, UndoReturnsAFinishedGameToPlay) {
  ASSERT_TRUE(ReplayMoveString("1212121"));
  gameRecord.columnValues[0] = 1;
  ASSERT_TRUE(UndoLastMove());
  EXPECT_STREQ(gameRecord.moves, "121212");
  EXPECT_STREQ(gameRecord.redoLine, "1212121");
  EXPECT_EQ(gameRecord.columnHeights[0], 3u);
  EXPECT_EQ(gameRecord.cells[CellIndex(0, 3)], 0u);
  EXPECT_EQ(gameRecord.currentPlayer, 1);
  EXPECT_FALSE(gameRecord.gameOver);
  EXPECT_FALSE(gameRecord.won);
  EXPECT_EQ(gameRecord.gameOverTicks, 0u);
  EXPECT_TRUE(WinningCells().empty());
  EXPECT_EQ(gameRecord.columnValues[0], 0);
}

TEST_F(GameRecordTest, RedoLineSurvivesTheSameMoveAndNotAnother) {
  struct Case {
    const char* name;
    int replayed;  // column played after undoing three of "1234567"
    const char* redoLine;
    bool laterGamesKept;
  };
  const Case cases[] = {
      {"same move follows the line", 5, "1234567", true},
      {"another move leaves it", 2, "12342", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitialiseRecord();
    ASSERT_TRUE(ReplayMoveString("1234567"));
    gameRecord.laterGames = {"77"};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(UndoLastMove());
    ASSERT_TRUE(RecordMove(c.replayed - 1, 2));
    EXPECT_STREQ(gameRecord.redoLine, c.redoLine);
    EXPECT_EQ(gameRecord.laterGames.size(), c.laterGamesKept ? 1u : 0u);
  }
  // After following the line, redo replays the rest of it.
  InitialiseRecord();
  ASSERT_TRUE(ReplayMoveString("1234567"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(UndoLastMove());
  ASSERT_TRUE(RecordMove(4, 1));
  ASSERT_TRUE(RedoNextMove());
  ASSERT_TRUE(RedoNextMove());
  EXPECT_STREQ(gameRecord.moves, "1234567");
  EXPECT_EQ(gameRecord.currentPlayer, 2);
  EXPECT_FALSE(RedoNextMove());
}

TEST_F(GameRecordTest, UndoAndRedoCrossGameBoundaries) {
  ASSERT_TRUE(ReplayMoveString("4455"));
  SetGameAside();
  ASSERT_TRUE(ReplayMoveString("12"));

  ASSERT_TRUE(UndoLastMove());
  ASSERT_TRUE(UndoLastMove());
  // At the start of the game, undo brings the earlier game back in its final position.
  ASSERT_TRUE(UndoLastMove());
  EXPECT_STREQ(gameRecord.moves, "4455");
  EXPECT_STREQ(gameRecord.redoLine, "4455");
  EXPECT_EQ(gameRecord.currentPlayer, 1);
  EXPECT_TRUE(gameRecord.earlierGames.empty());
  EXPECT_EQ(gameRecord.laterGames, std::vector<std::string>{"12"});

  // Redo past its last move leads back to the game that was left, its first move played.
  ASSERT_TRUE(RedoNextMove());
  EXPECT_STREQ(gameRecord.moves, "1");
  EXPECT_STREQ(gameRecord.redoLine, "12");
  EXPECT_EQ(gameRecord.currentPlayer, 2);
  EXPECT_EQ(gameRecord.earlierGames, std::vector<std::string>{"4455"});
  EXPECT_TRUE(gameRecord.laterGames.empty());
}

TEST_F(GameRecordTest, UndoAndRedoWithNothingToReachChangeNothing) {
  Snapshot start = Take();
  EXPECT_FALSE(UndoLastMove());
  EXPECT_FALSE(RedoNextMove());
  EXPECT_EQ(Take(), start);

  // A game with no moves is not kept when set aside.
  SetGameAside();
  EXPECT_TRUE(gameRecord.earlierGames.empty());
}

TEST_F(GameRecordTest, UndoIsRefusedWhileTheBoardIsClearing) {
  ASSERT_TRUE(ReplayMoveString("1212121"));
  // The board has been emptied for its fall-out; the move string still names the old game.
  gameRecord.clearing = true;
  std::fill(gameRecord.columnHeights.begin(), gameRecord.columnHeights.end(), 0);
  std::fill(std::begin(gameRecord.cells), std::end(gameRecord.cells), 0);
  Snapshot before = Take();
  EXPECT_FALSE(UndoLastMove());
  EXPECT_EQ(Take(), before);
}

TEST_F(GameRecordTest, ResetKeepsModeHintsAndStacks) {
  gameRecord.mode = TwoPlayers;
  gameRecord.showHints = true;
  gameRecord.earlierGames = {"1"};
  ASSERT_TRUE(ReplayMoveString("1212121"));
  gameRecord.clearing = true;
  ResetRecord();
  EXPECT_EQ(gameRecord.mode, TwoPlayers);
  EXPECT_TRUE(gameRecord.showHints);
  EXPECT_EQ(gameRecord.earlierGames.size(), 1u);
  EXPECT_FALSE(gameRecord.clearing);
  EXPECT_FALSE(gameRecord.gameOver);
  EXPECT_EQ(gameRecord.moveCount, 0u);
  EXPECT_EQ(gameRecord.currentPlayer, 1);
  EXPECT_TRUE(WinningCells().empty());
}

}  // namespace
}  // namespace tavik
