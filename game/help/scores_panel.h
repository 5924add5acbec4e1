// The Scores panel over the board: wins, draws and losses against the computer at each level and
// the two-player scores by colour. R asks whether to reset them, Y resets, N or Escape does
// not; Escape, Return, Space, S or a click close it. The game stands still while it is open.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace tavik {

struct Scores;

void OpenScoresPanel();
bool ScoresPanelOpen();
// Whether the panel asks to confirm the reset.
bool ScoresResetAsked();

// The panel's lines for `scores`, top to bottom.
std::vector<std::string> ScoresPanelLines(const Scores& scores, bool resetAsked);

SDL_Rect ScoresPanelRect();

// Takes an event while the panel is open; true when the panel used it.
bool HandleScoresPanelEvent(const SDL_Event& event);

void DrawScoresPanel(SDL_Renderer* renderer);

}  // namespace tavik
