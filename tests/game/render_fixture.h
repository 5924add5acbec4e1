// A software renderer drawing into a memory surface, standing in for the window's renderer so
// that frames can be drawn and read back without a screen.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "model/game_record.h"
#include "render/font_file.h"
#include "render/frame.h"
#include "render/layout.h"
#include "render/message.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"

namespace tavik {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // One initialisation for the whole program on top of each test's own: the fonts that the
    // menu and the prompt keep open for later frames stay valid from one test to the next.
    static const int keepFontsOpen = TTF_Init();
    ASSERT_EQ(keepFontsOpen, 0);
    ASSERT_EQ(TTF_Init(), 0);
    if (fontPath.empty()) fontPath = FindFontFile();
    layout = StartLayout();
    layoutChanged = false;
    game.Reset();
    AdvanceGame();  // the game's clock starts at the tick source's count
    target = SDL_CreateRGBSurfaceWithFormat(0, layout.windowWidth, layout.windowHeight, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    mainRenderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(mainRenderer, nullptr);
  }

  void TearDown() override {
    ReleaseRenderResources();
    lastMessageKind = None;
    SDL_DestroyRenderer(mainRenderer);
    mainRenderer = nullptr;
    SDL_FreeSurface(target);
    TTF_Quit();
  }

  SDL_Color At(int x, int y) const {
    auto* row = static_cast<const uint8_t*>(target->pixels) + y * target->pitch;
    SDL_Color c;
    SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], target->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  // Centre of the disc in record cell (column, row from the bottom).
  SDL_Color AtCell(int column, int row) const {
    const SDL_Rect& cell = CellRect(column, row);
    return At(cell.x + layout.spriteCentreX, cell.y + layout.spriteCentreY);
  }

  // The game's clock moved on to the shell's tick count, then a frame.
  bool Draw() {
    game.redrawNeeded = true;
    return DrawWhenNeeded();
  }

  SDL_Surface* target = nullptr;
};

inline bool SameColour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

constexpr SDL_Color kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kYellow{255, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kCyan{0, 255, 255, 255}, kWhite{255, 255, 255, 255},
    kLightBlue{128, 128, 255, 255};

}  // namespace tavik
