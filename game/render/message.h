// The message over the board: a welcome during the demonstration, the result after a game.
// Large white text with a black outline, fitted to the board and rendered into one texture.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

namespace tavik {

struct GameRecord;

enum MessageKind { None = 0, Welcome = 1, YouWin = 2, GameOver = 3 };

extern SDL_Texture* messageTexture;
extern MessageKind lastMessageKind;

// The lines of a message, top to bottom.
const std::vector<std::string>& MessageLines(MessageKind kind);

MessageKind ChooseMessage(const GameRecord& record);

// Makes `messageTexture` match `kind` and the layout; clears layoutChanged once rebuilt.
void UpdateMessageTexture(SDL_Renderer* renderer, MessageKind kind);

void DrawMessage(SDL_Renderer* renderer);

// The largest of the sizes 1..512 that fits, found by binary search under the assumption that
// fitting sizes come first; 0 when not even size 1 fits.
int LastFittingSize(const std::function<bool(int size)>& fits);

// The largest point size at which the lines, without outline, are narrower than `limit` and
// together less high than `limit`. A size at which the font cannot be opened counts as fitting.
int FitFontSize(const std::vector<std::string>& lines, int limit);

// `text` in white inside a black outline `outline` pixels wide; nullptr when rendering fails.
SDL_Surface* RenderOutlinedLine(TTF_Font* font, const std::string& text, int outline);

// Releases the message texture (the renderer is going away).
void ReleaseMessageTexture();

}  // namespace tavik
