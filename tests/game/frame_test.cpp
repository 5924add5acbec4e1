// Whole frames drawn into memory: the empty board, discs in their cells, the blink of a winning
// line, the hint bars, and frames skipped when nothing changed.
#include "render/frame.h"

#include "bridge/engine_library.h"
#include "model/game.h"
#include "render_fixture.h"
#include "shell/main_loop.h"
#include "shell/ticks.h"

void PrintTo(const SDL_Color& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

namespace tavik {
namespace {

uint32_t now = 1000;
uint32_t TestTicks() {
  return now;
}

#define EXPECT_COLOUR(actual, expected) EXPECT_PRED2(SameColour, actual, expected)

class FrameTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SetTickSource(TestTicks);
    AdvanceGame();
  }
  void TearDown() override {
    SetTickSource(nullptr);
    engine.callsInFlight = 0;
    RenderFixture::TearDown();
  }
};

TEST_F(FrameTest, EmptyBoard) {
  ASSERT_TRUE(Draw());
  EXPECT_COLOUR(At(10, 10), kBlack);    // above the board
  EXPECT_COLOUR(At(200, 600), kBlack);  // beside it
  EXPECT_COLOUR(AtCell(0, 0), kCyan);   // through a hole
  EXPECT_COLOUR(AtCell(6, 5), kCyan);
  EXPECT_COLOUR(At(421, 138), kBlue);           // face corner
  EXPECT_COLOUR(At(420 + 500, 1070), kBlue);    // base strip
  EXPECT_COLOUR(At(420 + 1079, 1070), kBlack);  // the strip is one pixel narrower
  EXPECT_FALSE(DrawWhenNeeded());               // nothing changed since
}

TEST_F(FrameTest, DiscsShowInTheirCellsAndColours) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("4453"));
  ASSERT_TRUE(Draw());
  EXPECT_COLOUR(AtCell(3, 0), kYellow);
  EXPECT_COLOUR(AtCell(3, 1), kRed);
  EXPECT_COLOUR(AtCell(4, 0), kYellow);
  EXPECT_COLOUR(AtCell(2, 0), kRed);
  EXPECT_COLOUR(AtCell(3, 2), kCyan);
  EXPECT_COLOUR(AtCell(0, 0), kCyan);
  // The bottom-left disc is a square {420, 909, 154, 155} under the face: its hole shows it.
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1"));
  ASSERT_TRUE(Draw());
  EXPECT_COLOUR(At(420 + 77, 909 + 77), kYellow);
  EXPECT_COLOUR(At(420 + 20, 909 + 77), kYellow);
}

TEST_F(FrameTest, WinningLineBlinksAndACrossedPhaseRedraws) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  now = game.gameRecord.gameOverTicks;
  ASSERT_TRUE(Draw());
  EXPECT_COLOUR(AtCell(0, 0), kBlack);
  EXPECT_COLOUR(AtCell(0, 3), kBlack);
  EXPECT_COLOUR(AtCell(1, 0), kRed);  // not part of the line

  now += 299;
  EXPECT_FALSE(DrawWhenNeeded());
  now += 1;
  ASSERT_TRUE(DrawWhenNeeded());  // the phase changed, nothing else did
  EXPECT_COLOUR(AtCell(0, 0), kYellow);
  now += 600;
  ASSERT_TRUE(DrawWhenNeeded());
  EXPECT_COLOUR(AtCell(0, 3), kBlack);
}

TEST_F(FrameTest, HintBarsShowTheColumnValues) {
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("666666"));  // column 6 full, no line
  game.gameRecord.showHints = true;
  const int32_t values[7] = {-2, -1, 1, 2, 0, 0, 7};
  for (int c = 0; c < 7; ++c) game.gameRecord.columnValues[c] = values[c];

  auto bar = [&](int c) {
    const SDL_Rect& r = layout.hintBars[c];
    return At(r.x + r.w / 2, r.y + r.h / 2);
  };
  const struct {
    bool busy;
    SDL_Color open;
  } states[] = {{false, kBlue}, {true, kLightBlue}};
  for (const auto& state : states) {
    engine.callsInFlight = state.busy ? 1 : 0;
    ASSERT_TRUE(Draw());
    EXPECT_COLOUR(bar(0), kRed);
    EXPECT_COLOUR(bar(1), kWhite);
    EXPECT_COLOUR(bar(2), kYellow);
    EXPECT_COLOUR(bar(3), kBlack);
    EXPECT_COLOUR(bar(4), state.open);  // no value yet, column open
    EXPECT_COLOUR(bar(5), kBlack);      // no value yet, column full
    EXPECT_COLOUR(bar(6), kBlack);      // a value the bars do not know
  }

  // No bars once the game is over: the base strip shows instead.
  game.Reset();
  game.gameRecord.showHints = true;
  game.gameRecord.columnValues[0] = -2;
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("1212121"));
  game.gameRecord.columnValues[0] = -2;
  now = game.gameRecord.gameOverTicks + 400;
  ASSERT_TRUE(Draw());
  EXPECT_COLOUR(bar(0), kBlue);
}

}  // namespace
}  // namespace tavik
