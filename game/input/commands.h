// The commands that keys and mouse buttons trigger, beyond the game flow's own operations.
// Other front ends (the in-window menu) call them too.
#pragma once

namespace tavik {

// Leaves the demonstration: back to playing against the computer, on a cleared board.
void EndDemo();

// Ends the current game (leaving the demonstration first) and clears the board for the next.
void NewGameCommand();

// F2: VersusComputer -> TwoPlayers -> VersusComputer; from Demo back to VersusComputer.
void CyclePlayMode();

// Shows or hides the engine's column values, starting an evaluation when none runs;
// remembered in the settings.
void ToggleHints();

// L: the next level (Perfect -> Medium -> Easy -> Perfect), remembered in the settings.
void CycleLevel();

// The right button: the computer moves for the side to move, at full strength (not during the
// demonstration).
void ComputerMovesCommand();

// Stops a running search of the engine (not during the demonstration).
void StopEngineCommand();

// A person's disc into `column` from the top of the window; beeps when refused.
void DropByKey(int column);

// Asks the program to quit in order.
void QuitCommand();

}  // namespace tavik
