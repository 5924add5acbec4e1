// The game flow around the record: the queue of falling discs, the person's colour, starting
// the next game and letting a finished board fall empty.
#pragma once

#include <cstdint>
#include <vector>

namespace tavik {

struct PendingDrop {
  uint32_t startTicks = 0;
  uint32_t column = 0;
  double startHeight = 0;  // top edge at the start, in cell sizes above the window's bottom
  uint32_t player = 0;
  bool byComputer = false;
  bool landed = false;
};

// Falling discs, oldest first.
extern std::vector<PendingDrop> pendingDrops;

// The colour the person plays: 0 = none yet, 1 or 2.
extern uint32_t humanSide;

// Sets the game aside and starts the next one.
void NewGame();

// Lets every disc of the board fall out; the next game starts when they are gone.
void ClearBoard();

}  // namespace tavik
