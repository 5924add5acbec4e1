// Mouse buttons.
#include "input/mouse_commands.h"

#include "input/commands.h"
#include "model/game.h"
#include "render/falling_discs.h"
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

void HandleMouseDown(Game& game, const SDL_MouseButtonEvent& button) {
  game.RestartIdleTimer();
  if (button.button == SDL_BUTTON_LEFT) {
    if (game.gameRecord.gameOver) game.ComputerMoveNow();  // clears the finished board
    pressedColumn = ColumnUnderPointer(button.x);
  } else if (button.button == SDL_BUTTON_RIGHT) {
    ComputerMovesCommand(game);
  }
}

void HandleMouseUp(Game& game, const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  if (game.gameRecord.mode == Demo) game.EndDemo();
  // Press and release must be over the same column.
  if (ColumnUnderPointer(button.x) != pressedColumn) {
    game.Beep();
    return;
  }
  if (button.y < 1) return;
  if (!game.DropDisc(pressedColumn, HeightOfWindowY(button.y), false)) {
    RefuseDrop(game, pressedColumn);
  }
}

void HandleMouseMotion(Game& game, const SDL_MouseMotionEvent& motion) {
  int32_t column = ColumnUnderPointer(motion.x);
  if (column >= 0) game.SetCursor(column);
}

}  // namespace tavik
