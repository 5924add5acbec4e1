// The message over the board: which one, the font-size search, and when its texture is rebuilt.
#include "render/message.h"

#include "render_fixture.h"

namespace tavik {
namespace {

// The predicate holds up to the threshold and fails above it, as a search by halves needs. A
// threshold of 0 is the case where no size fits: the answer is then 0, though 0 itself is not
// probed.
TEST(FitFontSizeTest, BinarySearchFindsTheLastFittingSize) {
  for (int threshold : {0, 1, 2, 137, 256, 500, 511, 512}) {
    int probes = 0;
    int size = LastFittingSize([&](int s) {
      ++probes;
      EXPECT_GE(s, 1);
      EXPECT_LE(s, 512);
      return s <= threshold;
    });
    EXPECT_EQ(size, threshold);
    // There are 513 possible answers, 0 to 512. Nine yes-or-no probes tell only 512 apart, so ten
    // is the least that is enough for the worst case.
    EXPECT_LE(probes, 10) << threshold;
  }
}

// Each row sets more flags than its answer needs, which pins the order of precedence: Demo wins
// over a finished game, and clearing hides the result. YouWin needs both won and humanWon;
// humanWon without won gives GameOver.
TEST(ChooseMessageTest, FollowsModeAndResult) {
  const struct {
    uint32_t mode;
    bool clearing, gameOver, won, humanWon;
    MessageKind kind;
  } cases[] = {
      {Demo, true, true, true, true, Welcome},
      {VersusComputer, true, true, true, true, None},
      {VersusComputer, false, false, false, false, None},
      {VersusComputer, false, true, true, true, YouWin},
      {TwoPlayers, false, true, true, false, GameOver},
      {VersusComputer, false, true, false, true, GameOver},  // a full board
  };
  for (const auto& c : cases) {
    game.Reset();
    game.gameRecord.mode = c.mode;
    game.gameRecord.clearing = c.clearing;
    game.gameRecord.gameOver = c.gameOver;
    game.gameRecord.won = c.won;
    game.gameRecord.humanWon = c.humanWon;
    EXPECT_EQ(ChooseMessage(game.gameRecord), c.kind);
  }
}

class MessageTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ASSERT_FALSE(fontPath.empty()) << "no font found (scripts/install-deps installs one)";
  }

  // Pure white appears in a frame only in the text.
  bool BoardShowsText() const {
    const SDL_Rect& b = layout.boardRect;
    // Every second pixel of every second row is read, a quarter of the board. A white patch of 2 x
    // 2 pixels or more is still found, wherever it starts.
    for (int y = b.y; y < b.y + b.h; y += 2)
      for (int x = b.x; x < b.x + b.w; x += 2)
        if (SameColour(At(x, y), kWhite)) return true;
    return false;
  }
};

// The font every machine of the project has (Debian's fonts-dejavu-core).
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST_F(MessageTest, FittedSizeIsTheLargestBelowTheLimit) {
  // Sizes measured once with this font, each the last at which the lines' widest width and
  // their total height both stay below the limit.
  const struct {
    MessageKind kind;
    int limit;
    int size;
  } cases[] = {
      {Welcome, 810, 84},
      {YouWin, 810, 347},
      {GameOver, 600, 186},
      {YouWin, 40, 16},
  };
  // The path is a global that the fixture looks up only while it is empty, so a path left changed
  // here would stay in use for the tests that follow.
  std::string saved = fontPath;
  fontPath = kDejaVuSansBold;
  // A font that cannot be opened makes every size fit, so each case would report 512. Opening it
  // here first names the real cause.
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 10);
  ASSERT_NE(font, nullptr) << "fonts-dejavu-core is missing";
  TTF_CloseFont(font);
  for (const auto& c : cases) {
    EXPECT_EQ(FitFontSize(MessageLines(c.kind), c.limit), c.size) << c.kind << " in " << c.limit;
  }
  fontPath = saved;
}

TEST_F(MessageTest, WithoutAFontEverySizeFitsAndNothingIsDrawn) {
  std::string saved = fontPath;
  fontPath = "/nonexistent/font.ttf";
  // 512 is the top of the search range: with no font to measure, no size is turned down.
  EXPECT_EQ(FitFontSize(MessageLines(Welcome), 810), 512);
  game.gameRecord.mode = Demo;
  ASSERT_TRUE(Draw());
  EXPECT_EQ(messageTexture, nullptr);
  EXPECT_FALSE(BoardShowsText());
  fontPath = saved;
}

TEST_F(MessageTest, WelcomeShowsInDemoAndGoesWithIt) {
  game.gameRecord.mode = Demo;
  ASSERT_TRUE(Draw());
  EXPECT_TRUE(BoardShowsText());
  // The message must go on the mode alone. Draw asks for a redraw itself, so the second frame is
  // painted without any move being made.
  game.gameRecord.mode = VersusComputer;
  ASSERT_TRUE(Draw());
  EXPECT_FALSE(BoardShowsText());
}

TEST_F(MessageTest, TextureIsReusedUntilKindOrLayoutChanges) {
  UpdateMessageTexture(mainRenderer, YouWin);
  SDL_Texture* first = messageTexture;
  ASSERT_NE(first, nullptr);
  int w, h;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  // The height is six sevenths of the width, rounded down: 1080 x 6 / 7 = 925.7 gives 925, and
  // after the resize below 600 x 6 / 7 = 514.3 gives 514.
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 925);

  UpdateMessageTexture(mainRenderer, YouWin);
  EXPECT_EQ(messageTexture, first);

  // The remembered kind is checked here, not the pointer: a new texture may be given the address
  // of a freed one.
  UpdateMessageTexture(mainRenderer, GameOver);
  EXPECT_EQ(lastMessageKind, GameOver);

  // The kind stays GameOver from here on, so only the layout flag can bring the rebuild, and the
  // update must clear it.
  ASSERT_TRUE(SetLayoutSize(800, 600));
  layoutChanged = true;
  UpdateMessageTexture(mainRenderer, GameOver);
  EXPECT_FALSE(layoutChanged);
  SDL_QueryTexture(messageTexture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 514);
}

TEST_F(MessageTest, OutlinedLineIsWhiteInsideBlack) {
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 100);
  ASSERT_NE(font, nullptr);
  int w, h;
  // Measured before the outlined line is rendered, while the font has no outline, so w and h are
  // those of the plain letter.
  TTF_SizeText(font, "I", &w, &h);
  SDL_Surface* line = RenderOutlinedLine(font, "I", 13);
  ASSERT_NE(line, nullptr);
  // The outline makes the line 2 x 13 pixels wider and taller.
  EXPECT_EQ(line->w, w + 26);
  EXPECT_EQ(line->h, h + 26);
  bool white = false, black = false;
  SDL_LockSurface(line);
  for (int y = 0; y < line->h; ++y) {
    for (int x = 0; x < line->w; ++x) {
      // The pitch counts bytes and may include padding, so a quarter of it, not the width, is the
      // step from row to row in 4-byte pixels.
      uint32_t p = static_cast<uint32_t*>(line->pixels)[y * line->pitch / 4 + x];
      uint8_t r, g, b, a;
      SDL_GetRGBA(p, line->format, &r, &g, &b, &a);
      // Only fully opaque pixels count, since the smoothed edges mix the two colours or let the
      // background through.
      if (a == 255 && r == 255 && g == 255 && b == 255) white = true;
      if (a == 255 && r == 0 && g == 0 && b == 0) black = true;
    }
  }
  SDL_UnlockSurface(line);
  EXPECT_TRUE(white);
  EXPECT_TRUE(black);
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
}

}  // namespace
}  // namespace tavik
