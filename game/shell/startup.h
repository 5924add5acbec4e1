// Start-up of the game program, from the single-instance check to the main loop.
#pragma once

namespace tavik {

// Runs the game; returns only the status of a start that ended early (0: another copy runs,
// 1: a start-up step failed).
int RunTavik(int argc, char** argv);

}  // namespace tavik
