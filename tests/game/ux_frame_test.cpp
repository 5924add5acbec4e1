// Frames drawn into memory for what is told apart by more than colour: the rings around the
// winning four, blinking or not, and the high-contrast theme's ringed discs; and F1 without a
// browser naming the help page's path on the status line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "help/desktop_commands.h"
#include "help/help_viewer.h"
#include "model/game.h"
#include "render/theme.h"
#include "render_fixture.h"
#include "shell/ticks.h"

void PrintTo(const SDL_Color& c, std::ostream* os);

namespace tavik {
namespace {

uint32_t now = 1000;
uint32_t TestTicks() {
  return now;
}

class UxFrameTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SetTickSource(TestTicks);
    AdvanceGame();
  }
  void TearDown() override {
    game.theme = Theme::Classic;
    game.reduceMotion = false;
    SetTickSource(nullptr);
    RenderFixture::TearDown();
  }

  // A point on the board face just outside the hole of record cell (column, row).
  SDL_Color BesideHole(int column, int row) const {
    const SDL_Rect& cell = CellRect(column, row);
    int x = cell.x + layout.spriteCentreX + static_cast<int>(layout.discRadius) + 2;
    return At(x, cell.y + layout.spriteCentreY);
  }
};

TEST_F(UxFrameTest, WinningFourIsRingedInEveryPhaseOfTheBlink) {
  game.gameRecord.mode = TwoPlayers;
  game.LoadMoveString("4455667");  // yellow's four in the bottom row
  ASSERT_TRUE(game.gameRecord.won);
  bool sawBlack = false;
  for (int step = 0; step < 6; ++step) {
    now += 150;
    ASSERT_TRUE(Draw());
    sawBlack = sawBlack || SameColour(AtCell(3, 0), kBlack);
    for (int column = 3; column <= 6; ++column) {
      EXPECT_PRED2(SameColour, BesideHole(column, 0), kWhite) << "column " << column;
    }
    EXPECT_PRED2(SameColour, BesideHole(1, 0), kBlue) << "no ring off the line";
  }
  EXPECT_TRUE(sawBlack) << "and it still blinks";

  // With reduced motion it does not blink, and the rings stay.
  game.reduceMotion = true;
  for (int step = 0; step < 6; ++step) {
    now += 150;
    ASSERT_TRUE(Draw());
    EXPECT_PRED2(SameColour, AtCell(3, 0), kYellow);
    EXPECT_PRED2(SameColour, BesideHole(3, 0), kWhite);
  }
}

TEST_F(UxFrameTest, HighContrastRingsTheSecondPlayersDiscs) {
  game.gameRecord.mode = TwoPlayers;
  game.LoadMoveString("45");
  game.theme = Theme::HighContrast;
  ASSERT_TRUE(Draw());
  const ThemeLook& look = LookOf(Theme::HighContrast);
  EXPECT_PRED2(SameColour, AtCell(3, 0), look.colours[Yellow]) << "solid";
  EXPECT_PRED2(SameColour, AtCell(4, 0), kBlack) << "ringed: dark in the middle";
  const SDL_Rect& red = CellRect(4, 0);
  int edge = static_cast<int>((layout.discRadius + RingRadius(layout.discRadius)) / 2);
  EXPECT_PRED2(SameColour, At(red.x + layout.spriteCentreX + edge, red.y + layout.spriteCentreY),
               look.colours[Red]);
  EXPECT_PRED2(SameColour, AtCell(0, 0), look.colours[Cyan]) << "the empty hole";

  game.theme = Theme::Classic;  // back: the sheet is built again
  ASSERT_TRUE(Draw());
  EXPECT_PRED2(SameColour, AtCell(4, 0), kRed);
}

TEST_F(UxFrameTest, HelpWithoutABrowserNamesThePage) {
  const char* path = std::getenv("PATH");
  std::string saved = path ? path : "";
  setenv("PATH", "/nonexistent", 1);
  EXPECT_FALSE(HelpOpenerInstalled());
  int beeps = 0;
  static int* counter = nullptr;
  counter = &beeps;
  game.SetBeepSink([] { ++*counter; });
  RunMenuCommand(MenuCommand::Help);
  setenv("PATH", saved.c_str(), 1);
  game.SetBeepSink(nullptr);
  EXPECT_EQ(beeps, 1);
  EXPECT_NE(game.Note().find(kHelpPageName), std::string::npos) << game.Note();
  EXPECT_NE(game.Note().find('/'), std::string::npos) << "a path to open";
}

}  // namespace
}  // namespace tavik
