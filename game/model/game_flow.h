// The game flow around the record: who plays which colour, discs that fall before they count,
// the engine requests at the right moments, finished games and the demonstration. Everything
// here runs on the main thread.
#pragma once

#include <cstdint>
#include <string_view>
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

// Sets the game aside and starts the next one, with its first engine request.
void NewGame();

// Whether a disc may start falling in `column` from window y `startY` (1 for keys and the
// engine, the pointer's y for a click).
bool CanDrop(int column, int32_t startY, bool byComputer);

// Starts a disc falling; false, and nothing changed, when CanDrop refuses or it is not the
// person's turn.
bool DropDisc(int column, int32_t startY, bool byComputer);

// A falling disc has reached its cell: it enters the record.
void DiscLanded(PendingDrop& drop);

// Lets every disc of the board fall out; the next game starts when they are gone.
void ClearBoard();

// The computer moves for the side to move (or, after the end of a game, clears the board).
void ComputerMoveNow();

// The computer plays both sides.
void StartDemo();

// Replaces the game by the moves of `text` (up to its first character outside 1..7); the
// person then plays the side to move.
void LoadMoveString(std::string_view text);

// Takes back the newest falling disc, or else the last move; beeps when there is none.
bool UndoCommand();

// Plays the next move of the redo line; beeps when there is none.
bool RedoCommand();

// Handles one of the game's own events (UserEventCode, or 1 to 7 for an engine answer carrying
// its move-string copy in `data`) and releases the copy.
void HandleUserEvent(int32_t code, void* data);

}  // namespace tavik
