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

#include "model/game.h"

namespace tavik {
namespace {

// The record of these tests, in a game of their own.
Game game;

using Cells = std::set<std::pair<int, int>>;  // (column, row from the bottom)

// What a person could see or reach of the record, for comparing states.
struct Snapshot {
  // Strings and vectors copy the record's contents, so a snapshot keeps its values while the
  // record changes. columnValues, moveCount, gameOverTicks and winningCells are not held here, so
  // a test that cares about them checks them separately.
  std::string moves, redoLine;
  std::vector<std::string> earlier, later;
  std::vector<uint32_t> cells, heights;
  int32_t currentPlayer;
  bool gameOver, won;
  bool operator==(const Snapshot&) const = default;
};

// The initialisers fill Snapshot by position, so their order must follow the order of its fields.
Snapshot Take() {
  const GameRecord& r = game.gameRecord;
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

// Gathers the marked cells into a set, so a test can compare a whole line at once, whatever order
// the cells are listed in, and a stray mark fails it as surely as a missing one.
Cells WinningCells() {
  Cells marked;
  for (int c = 0; c < kColumns; ++c)
    for (int row = 0; row < kRows; ++row)
      if (game.gameRecord.winningCells[CellIndex(c, row)]) marked.insert({c, row});
  return marked;
}

class GameRecordTest : public ::testing::Test {
 protected:
  // One Game object serves the whole file, so what an earlier test left must go first. The clock
  // is then set to 4242, the value gameOverTicks is later compared with.
  void SetUp() override {
    game.Reset();
    game.Advance(4242);
  }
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
  // Move strings count columns from 1 while `column` counts from 0, so "111111" fills column 0.
  // After "1212121" and "12" the column tried is still empty, so only the finished or clearing
  // state can be the reason for the refusal.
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
    game.Reset();
    ASSERT_TRUE(game.gameRecord.ReplayMoveString(c.moves));
    // Set after the replay, because a clearing board is expected to refuse moves.
    game.gameRecord.clearing = c.clearing;
    // An accepted move sets the column values back to 0, so a -1 that survives shows that the
    // refused move did not touch them.
    game.gameRecord.columnValues[2] = -1;
    Snapshot before = Take();
    EXPECT_FALSE(game.gameRecord.RecordMove(c.column, 1));
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(game.gameRecord.columnValues[2], -1);
  }
}

// The two discs stack in column 3, at rows 0 and 1, each cell holding its player's number. Both
// strings grow together, and the value noted for column 4 goes back to 0 because it belonged to
// the position before the move.
TEST_F(GameRecordTest, MoveUpdatesBoardStringAndColumnValues) {
  game.gameRecord.columnValues[4] = 2;
  ASSERT_TRUE(game.gameRecord.RecordMove(3, 1));
  ASSERT_TRUE(game.gameRecord.RecordMove(3, 2));
  EXPECT_STREQ(game.gameRecord.moves, "44");
  EXPECT_STREQ(game.gameRecord.redoLine, "44");
  EXPECT_EQ(game.gameRecord.moveCount, 2u);
  EXPECT_EQ(game.gameRecord.columnHeights[3], 2u);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(3, 0)], 1u);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(3, 1)], 2u);
  EXPECT_EQ(game.gameRecord.columnValues[4], 0);
  EXPECT_FALSE(game.gameRecord.gameOver);
}

TEST_F(GameRecordTest, FinishedGamesAndTheirLines) {
  struct Case {
    const char* name;
    const char* moves;
    bool won;
    Cells line;
  };
  // In the fourth case the last disc lands at (3, 0) and completes both the bottom row from column
  // 0 and the diagonal up to (6, 3). The two lines share that cell, so seven cells are marked, not
  // eight.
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
    // Only the record starts over here; the clock set in SetUp has to stay, since each case
    // expects its game to end at 4242.
    game.gameRecord.Initialise();
    ASSERT_TRUE(game.gameRecord.ReplayMoveString(c.moves));
    EXPECT_TRUE(game.gameRecord.gameOver);
    EXPECT_EQ(game.gameRecord.gameOverTicks, 4242u);
    EXPECT_EQ(game.gameRecord.won, c.won);
    // An empty `line` on a won game means its cells are not compared. Only a draw has to have no
    // marks.
    if (!c.line.empty()) {
      EXPECT_EQ(WinningCells(), c.line);
    }
    if (!c.won) {
      EXPECT_TRUE(WinningCells().empty());
    }
  }
}

// The moves before the bad character stay played and those after it are not tried. A replay
// continues from the current position, so the empty string succeeds and leaves "12" in place.
TEST_F(GameRecordTest, ReplayStopsAtTheFirstCharacterOutsideTheColumns) {
  EXPECT_FALSE(game.gameRecord.ReplayMoveString("12x34"));
  EXPECT_STREQ(game.gameRecord.moves, "12");
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
  EXPECT_TRUE(game.gameRecord.ReplayMoveString(""));
  EXPECT_STREQ(game.gameRecord.moves, "12");
}

TEST_F(GameRecordTest, UndoReturnsAFinishedGameToPlay) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  game.gameRecord.columnValues[0] = 1;
  // The seventh disc was the first player's, at row 3 of column 0. Taking it back gives that
  // player the turn again and lowers the height from 4 to 3, while redoLine keeps the seventh move
  // for a redo.
  ASSERT_TRUE(game.gameRecord.UndoLastMove());
  EXPECT_STREQ(game.gameRecord.moves, "121212");
  EXPECT_STREQ(game.gameRecord.redoLine, "1212121");
  EXPECT_EQ(game.gameRecord.columnHeights[0], 3u);
  EXPECT_EQ(game.gameRecord.cells[CellIndex(0, 3)], 0u);
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
  EXPECT_FALSE(game.gameRecord.gameOver);
  EXPECT_FALSE(game.gameRecord.won);
  EXPECT_EQ(game.gameRecord.gameOverTicks, 0u);
  EXPECT_TRUE(WinningCells().empty());
  EXPECT_EQ(game.gameRecord.columnValues[0], 0);
}

TEST_F(GameRecordTest, RedoLineSurvivesTheSameMoveAndNotAnother) {
  struct Case {
    const char* name;
    int replayed;  // column played after undoing three of "1234567"
    const char* redoLine;
    bool laterGamesKept;
  };
  // Undoing three moves leaves "1234" with "567" still to redo. Playing 5 matches the next
  // character, so the line stays whole; playing 2 cuts it to "12342" and drops the later games.
  const Case cases[] = {
      {"same move follows the line", 5, "1234567", true},
      {"another move leaves it", 2, "12342", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Reset();
    ASSERT_TRUE(game.gameRecord.ReplayMoveString("1234567"));
    // Put in place after the replay, so that the replayed moves cannot drop it.
    game.gameRecord.laterGames = {"77"};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.gameRecord.UndoLastMove());
    ASSERT_TRUE(game.gameRecord.RecordMove(c.replayed - 1, 2));
    EXPECT_STREQ(game.gameRecord.redoLine, c.redoLine);
    EXPECT_EQ(game.gameRecord.laterGames.size(), c.laterGamesKept ? 1u : 0u);
  }
  // After following the line, redo replays the rest of it.
  game.Reset();
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1234567"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.gameRecord.UndoLastMove());
  ASSERT_TRUE(game.gameRecord.RecordMove(4, 1));
  ASSERT_TRUE(game.gameRecord.RedoNextMove());
  ASSERT_TRUE(game.gameRecord.RedoNextMove());
  EXPECT_STREQ(game.gameRecord.moves, "1234567");
  EXPECT_EQ(game.gameRecord.currentPlayer, 2);
  // The line is used up and no later game waits, so there is nothing to redo.
  EXPECT_FALSE(game.gameRecord.RedoNextMove());
}

TEST_F(GameRecordTest, UndoAndRedoCrossGameBoundaries) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("4455"));
  game.gameRecord.SetGameAside();
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("12"));

  // These two empty the board of "12"; the third undo is the one that crosses into the earlier
  // game.
  ASSERT_TRUE(game.gameRecord.UndoLastMove());
  ASSERT_TRUE(game.gameRecord.UndoLastMove());
  // At the start of the game, undo brings the earlier game back in its final position.
  ASSERT_TRUE(game.gameRecord.UndoLastMove());
  EXPECT_STREQ(game.gameRecord.moves, "4455");
  EXPECT_STREQ(game.gameRecord.redoLine, "4455");
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
  EXPECT_TRUE(game.gameRecord.earlierGames.empty());
  // The game that was left is kept with its full redo line, "12", although its board was empty by
  // then.
  EXPECT_EQ(game.gameRecord.laterGames, std::vector<std::string>{"12"});

  // Redo past its last move leads back to the game that was left, its first move played.
  ASSERT_TRUE(game.gameRecord.RedoNextMove());
  // A single redo both changes games and plays a move, so the board never stops at the empty
  // position in between.
  EXPECT_STREQ(game.gameRecord.moves, "1");
  EXPECT_STREQ(game.gameRecord.redoLine, "12");
  EXPECT_EQ(game.gameRecord.currentPlayer, 2);
  EXPECT_EQ(game.gameRecord.earlierGames, std::vector<std::string>{"4455"});
  EXPECT_TRUE(game.gameRecord.laterGames.empty());
}

TEST_F(GameRecordTest, UndoAndRedoWithNothingToReachChangeNothing) {
  Snapshot start = Take();
  EXPECT_FALSE(game.gameRecord.UndoLastMove());
  EXPECT_FALSE(game.gameRecord.RedoNextMove());
  EXPECT_EQ(Take(), start);

  // A game with no moves is not kept when set aside.
  game.gameRecord.SetGameAside();
  EXPECT_TRUE(game.gameRecord.earlierGames.empty());
}

TEST_F(GameRecordTest, UndoIsRefusedWhileTheBoardIsClearing) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  // The board has been emptied for its fall-out; the move string still names the old game.
  game.gameRecord.clearing = true;
  // With the heights at 0, taking back the last move of "1212121" would lower an unsigned 0, which
  // wraps round to a huge height. The record therefore has to refuse; bringing the finished game
  // back during the clearing is left to Game::UndoCommand.
  std::fill(game.gameRecord.columnHeights.begin(), game.gameRecord.columnHeights.end(), 0);
  std::fill(std::begin(game.gameRecord.cells), std::end(game.gameRecord.cells), 0);
  Snapshot before = Take();
  EXPECT_FALSE(game.gameRecord.UndoLastMove());
  EXPECT_EQ(Take(), before);
}

// A reset of the record clears what belongs to one game, such as moves, marks, turn and the
// clearing flag, and leaves what outlasts it: the mode, the hint switch and the earlier games.
TEST_F(GameRecordTest, ResetKeepsModeHintsAndStacks) {
  game.gameRecord.mode = TwoPlayers;
  game.gameRecord.showHints = true;
  game.gameRecord.earlierGames = {"1"};
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  game.gameRecord.clearing = true;
  game.gameRecord.ResetRecord();
  EXPECT_EQ(game.gameRecord.mode, TwoPlayers);
  EXPECT_TRUE(game.gameRecord.showHints);
  EXPECT_EQ(game.gameRecord.earlierGames.size(), 1u);
  EXPECT_FALSE(game.gameRecord.clearing);
  EXPECT_FALSE(game.gameRecord.gameOver);
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_EQ(game.gameRecord.currentPlayer, 1);
  EXPECT_TRUE(WinningCells().empty());
}

}  // namespace
}  // namespace tavik
