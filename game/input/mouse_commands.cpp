// Mouse buttons.
#include "input/mouse_commands.h"

#include "input/commands.h"
#include "model/beep.h"
#include "model/game_flow.h"
#include "model/game_record.h"
#include "model/idle_timer.h"
#include "render/layout.h"

namespace tavik {

int32_t pressedColumn = -1;

int32_t ColumnUnderPointer(int32_t x) {
  if (layout.cellSize <= 0) return -1;
  // Unsigned, so that a pointer left of the board gives a huge quotient as well.
  uint32_t column =
      static_cast<uint32_t>(x - layout.boardRect.x) / static_cast<uint32_t>(layout.cellSize);
  return column > 6 ? -1 : static_cast<int32_t>(column);
}

void HandleMouseDown(const SDL_MouseButtonEvent& button) {
  RestartIdleTimer();
  if (button.button == SDL_BUTTON_LEFT) {
    if (gameRecord.gameOver) ComputerMoveNow();  // clears the finished board
    pressedColumn = ColumnUnderPointer(button.x);
  } else if (button.button == SDL_BUTTON_RIGHT) {
    ComputerMovesCommand();
  }
}

void HandleMouseUp(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  if (gameRecord.mode == Demo) EndDemo();
  // Press and release must be over the same column.
  if (ColumnUnderPointer(button.x) != pressedColumn) {
    Beep();
    return;
  }
  if (button.y < 1) return;
  if (!DropDisc(pressedColumn, button.y, false)) Beep();
}

}  // namespace tavik
