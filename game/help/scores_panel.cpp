// The Scores panel: its lines, keys and drawing.
#include "help/scores_panel.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "help/overlay_panel.h"
#include "model/level.h"
#include "model/scores.h"
#include "render/layout.h"
#include "shell/app_state.h"

namespace tavik {
namespace {

// What the panel keeps between events. `resetAsked` has meaning only while `open` is set; opening
// and closing both clear it, so a reset question left unanswered never shows up at the next
// opening.
struct PanelState {
  bool open = false;
  bool resetAsked = false;
};

PanelState panel;

int LineHeight() {
  // A 22nd of the shorter window side, rounded down: 800 x 600 gives 27. The floor of 16 keeps
  // rows readable in small windows.
  return std::max(16, std::min(layout.windowWidth, layout.windowHeight) / 22);
}

void Close() {
  panel = {};
  game.redrawNeeded = true;
}

// Joins the counts as in "won 3, drawn 1, lost 2"; `first` labels the wins and `last` the losses.
std::string Counts(const Tally& t, const char* first, const char* last) {
  return std::string(first) + " " + std::to_string(t.wins) + ", drawn " + std::to_string(t.draws) +
         ", " + last + " " + std::to_string(t.losses);
}

}  // namespace

void OpenScoresPanel() {
  panel = {true, false};
  game.redrawNeeded = true;
}

bool ScoresPanelOpen() {
  return panel.open;
}

bool ScoresResetAsked() {
  return panel.resetAsked;
}

// Both values of `resetAsked` must give the same number of lines, since the panel's height is
// measured with the question off.
std::vector<std::string> ScoresPanelLines(const Scores& scores, bool resetAsked) {
  std::vector<std::string> lines = {"Scores", "Against the computer:"};
  for (Level level : {Level::Perfect, Level::Medium, Level::Easy}) {
    lines.push_back(std::string("  ") + LevelName(level) + ": " +
                    Counts(scores.AtLevel(level), "won", "lost"));
  }
  lines.push_back("Two players:");
  // The two-player tally is kept from yellow's side: its wins are yellow's, its losses red's.
  lines.push_back("  " + Counts(scores.twoPlayers, "yellow won", "red won"));
  lines.push_back("");
  lines.push_back(resetAsked ? "Reset all scores to zero? Y: yes, N: no"
                             : "R: reset the scores   Esc: close");
  return lines;
}

SDL_Rect ScoresPanelRect() {
  int w = layout.windowWidth;
  int line = LineHeight();
  // Only the number of lines matters here, so empty scores will do. The nine lines plus one line
  // of margin make 270 pixels at a line height of 27.
  int rows = static_cast<int>(ScoresPanelLines(Scores{}, false).size());
  SDL_Rect rect = {w / 20, 0, w - w / 10, line * rows + line};
  // In a window lower than the panel the top edge stays at 0, so the title remains visible and the
  // bottom is cut.
  rect.y = std::max(0, (layout.windowHeight - rect.h) / 2);
  return rect;
}

bool HandleScoresPanelEvent(const SDL_Event& event) {
  if (!panel.open) return false;
  switch (event.type) {
    case SDL_KEYDOWN: {
      SDL_Keycode key = event.key.keysym.sym;
      // While the question stands, only Y, N and Escape answer it. Escape takes back the question
      // but leaves the panel open, and other keys are swallowed.
      if (panel.resetAsked) {
        if (key == SDLK_y) {
          game.ResetScores();
          panel.resetAsked = false;
        } else if (key == SDLK_n || key == SDLK_ESCAPE) {
          panel.resetAsked = false;
        }
        game.redrawNeeded = true;
        return true;
      }
      switch (key) {
        case SDLK_r:
          panel.resetAsked = true;
          game.redrawNeeded = true;
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
        case SDLK_SPACE:
        case SDLK_s:
          Close();
          break;
        default:
          break;
      }
      return true;
    }
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
      // The press is swallowed and the panel closes on the release; closing here would let that
      // release through to the game.
      return true;
    case SDL_MOUSEBUTTONUP:
      // A click does not answer the reset question, so it neither resets nor closes.
      if (!panel.resetAsked) Close();
      return true;
    default:
      // Key releases still reach the game, so that it knows no key is held any more.
      return false;
  }
}

void DrawScoresPanel(SDL_Renderer* renderer) {
  if (!panel.open) return;
  SDL_Rect rect = ScoresPanelRect();
  DrawPanel(renderer, rect, kPanelFill);
  int line = LineHeight();
  TTF_Font* font = OverlayFont(line * 7 / 10);
  SDL_Rect row = {rect.x + line / 2, rect.y + line / 2, rect.w - line, line};
  for (const std::string& text : ScoresPanelLines(game.scores, panel.resetAsked)) {
    DrawTextLine(renderer, font, text, row);
    row.y += line;
  }
}

}  // namespace tavik
