// The free fall of dropped discs: when they land at the reference size and at 800 x 600, the
// fall-out of a cleared board, the gap a second disc keeps to one still falling, and a winning
// disc that stops the others.
#include "render/falling_discs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/game.h"
#include "model/game_record.h"
#include "render/layout.h"
#include "render_fixture.h"
#include "shell/main_loop.h"
#include "shell/ticks.h"

namespace tavik {
namespace {

uint32_t now = 0;
uint32_t TestTicks() {
  return now;
}

class FallingDiscsTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SetTickSource(TestTicks);
    now = 5000;
    AdvanceGame();
    game.pendingDrops.clear();
    game.humanSide = 0;
    game.gameRecord.mode = TwoPlayers;
  }
  void TearDown() override {
    game.pendingDrops.clear();
    SetTickSource(nullptr);
    RenderFixture::TearDown();
  }

  void Resize(int w, int h) {
    SDL_FreeSurface(target);
    SDL_DestroyRenderer(mainRenderer);
    ReleaseRenderResources();
    SetLayoutSize(w, h);
    AdvanceGame();  // the game takes the new drop geometry
    target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    mainRenderer = SDL_CreateSoftwareRenderer(target);
  }

  // Frames are drawn every 10 ms, and at every millisecond close to the times of interest:
  // a landing earlier than expected still shows, just rounded to the coarse step.
  static bool FrameAt(uint32_t t, std::initializer_list<int> expected) {
    for (int mark : expected) {
      if (static_cast<int>(t) >= mark - 2 && static_cast<int>(t) <= mark + 1) return true;
    }
    return t % 10 == 0;
  }

  // Draws frames after the drop and returns when the record took the move, or -1.
  int MillisecondsToLanding(uint32_t column, uint32_t heightBefore, int expected) {
    uint32_t start = now;
    for (uint32_t t = 0; t < 1000; ++t) {
      if (!FrameAt(t, {expected})) continue;
      now = start + t;
      Draw();
      if (game.gameRecord.columnHeights[column] > heightBefore) return static_cast<int>(t);
    }
    return -1;
  }
};

TEST_F(FallingDiscsTest, DiscsLandAtTheTimesOfTheFreeFall) {
  const struct {
    int width, height;
    const char* before;
    int column;
    int32_t startY;
    int landsAt;
  } cases[] = {
      {1920, 1080, "", 3, 1, 228},      // key press into an empty column
      {1920, 1080, "44444", 3, 1, 88},  // into a column holding five
      {1920, 1080, "", 3, 500, 153},    // mouse release at y 500
      {800, 600, "", 3, 1, 228},        // another window size, the same time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " '" << c.before << "' y " << c.startY);
    Resize(c.width, c.height);
    game.Reset();
    AdvanceGame();
    game.gameRecord.mode = TwoPlayers;
    ASSERT_TRUE(game.gameRecord.ReplayMoveString(c.before));
    uint32_t height = game.gameRecord.columnHeights[c.column];
    ASSERT_TRUE(game.DropDisc(c.column, HeightOfWindowY(c.startY), false));
    EXPECT_EQ(game.gameRecord.columnHeights[c.column], height) << "counted before it landed";
    EXPECT_EQ(MillisecondsToLanding(c.column, height, c.landsAt), c.landsAt);
    EXPECT_TRUE(game.pendingDrops.empty());
    // The frame that lands the disc shows it in its cell: it is never missing from the picture.
    EXPECT_TRUE(
        SameColour(AtCell(c.column, static_cast<int>(height)), height % 2 ? kRed : kYellow));
  }
}

TEST_F(FallingDiscsTest, ClearedBoardFallsOutRowByRow) {
  ASSERT_TRUE(
      game.gameRecord.ReplayMoveString("467542311242375735765675733135661624214421"));  // a draw
  ASSERT_TRUE(game.gameRecord.gameOver);
  ASSERT_FALSE(game.gameRecord.won);
  const uint64_t landedBefore = game.DiscsLanded();
  game.ClearBoard();
  ASSERT_EQ(game.pendingDrops.size(), 42u);
  EXPECT_EQ(game.gameRecord.columnHeights[0], 0u);
  // The queue holds the bottom row first; all discs start together from their own cells.
  const double bottomRow = game.pendingDrops.front().startHeight;
  const double topRow = game.pendingDrops.back().startHeight;
  auto rowLeft = [](double startHeight) {
    for (const PendingDrop& drop : game.pendingDrops) {
      if (drop.startHeight == startHeight) return false;
    }
    return true;
  };
  uint32_t start = now;
  int bottomGone = -1;
  int topGone = -1;
  for (uint32_t t = 0; t < 400 && topGone < 0; ++t) {
    if (!FrameAt(t, {99, 232})) continue;
    now = start + t;
    Draw();
    if (bottomGone < 0 && rowLeft(bottomRow)) bottomGone = static_cast<int>(t);
    if (topGone < 0 && rowLeft(topRow)) topGone = static_cast<int>(t);
  }
  EXPECT_EQ(bottomGone, 99);
  EXPECT_EQ(topGone, 232);
  EXPECT_TRUE(game.pendingDrops.empty());
  EXPECT_EQ(game.DiscsLanded(), landedBefore) << "cleared discs never enter the record";
  EXPECT_EQ(game.gameRecord.earlierGames.back().size(), 42u) << "the next game has begun";
}

TEST_F(FallingDiscsTest, SecondDiscInTheSameColumnWaitsTwoRadiiBelowItsStart) {
  ASSERT_TRUE(game.DropFromTop(3, false));
  const PendingDrop first = game.pendingDrops.front();
  const double start = game.geometry.topStart;
  // Allowed from the first millisecond at which the first disc's top edge is at least two disc
  // radii below the start.
  uint32_t begin = now;
  int allowedAt = -1;
  for (uint32_t t = 0; t < 300; ++t) {
    now = begin + t;
    AdvanceGame();
    if (game.CanDrop(3, start, false)) {
      allowedAt = static_cast<int>(t);
      break;
    }
  }
  ASSERT_GT(allowedAt, 0);
  const double diameter = 2.0 * layout.discRadiusPixels / layout.cellSize;
  EXPECT_LE(FallingDiscHeight(first, begin + allowedAt), start - diameter);
  EXPECT_GT(FallingDiscHeight(first, begin + allowedAt - 1), start - diameter);
  // Another column is not held up by it at the same fill level.
  now = begin;
  AdvanceGame();
  EXPECT_TRUE(game.CanDrop(4, start, false));
}

TEST_F(FallingDiscsTest, WinningDiscStopsTheOthers) {
  // Yellow has three in column 1; the fourth and a red disc behind it fall together.
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("121212"));
  ASSERT_TRUE(game.DropFromTop(0, false));
  now += 40;
  AdvanceGame();
  ASSERT_TRUE(game.DropFromTop(6, false));
  for (int i = 0; i < 100 && !game.pendingDrops.empty(); ++i) {
    now += 10;
    Draw();
  }
  EXPECT_TRUE(game.gameRecord.gameOver);
  EXPECT_TRUE(game.gameRecord.won);
  EXPECT_STREQ(game.gameRecord.moves, "1212121");
  EXPECT_EQ(game.gameRecord.columnHeights[6], 0u) << "the red disc vanished";
}

}  // namespace
}  // namespace tavik
