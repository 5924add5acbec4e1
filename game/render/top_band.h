// The band above the board: a line of text along its top (the status line, and the way into
// the menu), and below it the preview disc over the cursor's column.
#pragma once

#include <SDL_rect.h>

namespace tavik {

// The height of the text line and the margin around it, from the cell size.
int BandLineHeight();
int BandMargin();

// The text line across the window's top.
SDL_Rect BandLineRect();

// Where the preview disc over `column` is drawn: under the text line, as large as the band
// leaves room for, at most one cell.
SDL_Rect PreviewRect(int column);

}  // namespace tavik
