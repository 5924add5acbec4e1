// The commands that keys and mouse buttons trigger, beyond the game's own operations. Other
// front ends (the in-window menu) call them too.
#pragma once

namespace tavik {

class Game;

// Ends the current game (leaving the demonstration first) and clears the board for the next.
void NewGameCommand(Game& game);

// Shows or hides the engine's column values; remembered in the settings.
void ToggleHints(Game& game);

// L: the next level (Perfect -> Medium -> Easy -> Perfect), remembered in the settings.
void CycleLevel(Game& game);

// T: the next theme; A: reduced motion on or off; M: sound on or off. Each is remembered in the
// settings.
void CycleTheme(Game& game);
void ToggleReduceMotion(Game& game);
void ToggleSound(Game& game);

// The right button: the computer moves for the side to move, at full strength (not during the
// demonstration).
void ComputerMovesCommand(Game& game);

// Stops a running search of the engine (not during the demonstration); its answer, should it
// be on its way already, is no longer played.
void StopEngineCommand(Game& game);

// A person's disc into `column` from the top of the window; beeps when refused.
void DropByKey(Game& game, int column);

// A person's drop into `column` was refused: a beep, and the reason on the status line where
// it is not plain to see.
void RefuseDrop(Game& game, int column);

// Asks the program to quit in order.
void QuitCommand();

}  // namespace tavik
