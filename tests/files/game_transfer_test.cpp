// Games into and out of the record: loading and saving through chosen paths, and copy, paste
// and cut through the clipboard (SDL's own under the dummy video driver), with undo bringing
// back the game that was replaced.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/clipboard.h"
#include "files/game_dialogs.h"
#include "help/desktop_commands.h"
#include "model/game.h"
#include "model/game_record.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

namespace fs = std::filesystem;

class GameTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    game.Reset();
    game.gameRecord.mode = TwoPlayers;
    game.LoadMoveString("4453");
    game.gameRecord.earlierGames.clear();
    char pattern[] = "/tmp/tavik-transfer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    fs::remove_all(folder);
    game.Reset();
    SDL_Quit();
  }

  void Write(const std::string& name, const std::string& content) {
    std::ofstream(folder + "/" + name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  std::string folder;
};

TEST_F(GameTransferTest, LoadReplacesTheGameAndUndoBringsItBack) {
  Write("g.4gp", "2123");
  Write("bare", "77");
  const struct {
    const char* typed;
    const char* moves;
  } cases[] = {
      {"g.4gp", "123"},
      {"g", "123"},  // the default extension
      {"bare", "77"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(LoadGameFromPath(folder + "/" + c.typed));
    EXPECT_STREQ(game.gameRecord.moves, c.moves);
    EXPECT_EQ(game.humanSide, static_cast<uint32_t>(game.gameRecord.currentPlayer));
    while (game.gameRecord.moveCount > 0) game.gameRecord.UndoLastMove();
    ASSERT_TRUE(game.gameRecord.UndoLastMove());  // back across the game boundary
    EXPECT_STREQ(game.gameRecord.moves, "4453");
    game.gameRecord.earlierGames.clear();
  }
}

TEST_F(GameTransferTest, FailedLoadChangesNothing) {
  Write("empty.4gp", "2");
  Write("line.4gp", "2443\n");
  for (const char* name : {"empty.4gp", "line.4gp", "missing.4gp"}) {
    EXPECT_FALSE(LoadGameFromPath(folder + "/" + name)) << name;
    EXPECT_STREQ(game.gameRecord.moves, "4453");
    EXPECT_TRUE(game.gameRecord.earlierGames.empty());
  }
}

TEST_F(GameTransferTest, SaveWritesTheRecordsMoves) {
  ASSERT_TRUE(SaveGameToPath(folder + "/game"));
  EXPECT_EQ(Read("game.4gp"), "24453");
  ASSERT_TRUE(SaveGameToPath(folder + "/game.txt"));
  EXPECT_EQ(Read("game.txt"), "4453");
  EXPECT_FALSE(SaveGameToPath(folder + "/game.txt/x.4gp"));
}

TEST_F(GameTransferTest, CopyPasteAndCut) {
  ASSERT_TRUE(CopyMoveString());
  EXPECT_EQ(ReadClipboardText(), "4453");

  // Anything but a pure move string changes nothing.
  for (const char* text : {"4 4", "44\n", "44a", " "}) {
    ASSERT_EQ(SDL_SetClipboardText(text), 0);
    PasteMoveString();
    EXPECT_STREQ(game.gameRecord.moves, "4453") << '"' << text << '"';
    EXPECT_TRUE(game.gameRecord.earlierGames.empty());
  }

  // Moves that do not fit are left out: the seventh disc of column 4, then all after a four.
  ASSERT_EQ(SDL_SetClipboardText("444444412121213"), 0);
  PasteMoveString();
  EXPECT_STREQ(game.gameRecord.moves, "4444441212121");
  EXPECT_TRUE(game.gameRecord.won);
  ASSERT_EQ(game.gameRecord.earlierGames.size(), 1u);
  EXPECT_EQ(game.gameRecord.earlierGames.back(), "4453");

  // Cut: the moves go to the clipboard, an empty board follows, undo brings the game back.
  game.LoadMoveString("4453");
  CutMoveString();
  EXPECT_EQ(game.gameRecord.moveCount, 0u);
  EXPECT_EQ(ReadClipboardText(), "4453");
  ASSERT_TRUE(game.gameRecord.UndoLastMove());
  EXPECT_STREQ(game.gameRecord.moves, "4453");

  // An empty game copies as an empty text.
  game.LoadMoveString("");
  ASSERT_TRUE(CopyMoveString());
  EXPECT_EQ(ReadClipboardText(), "");
}

}  // namespace
}  // namespace tavik
