// The in-window menu: every command of the game with its key, in groups (Game, View, Mode, File,
// Help, and Quit), toggles showing their state. F10 or the middle mouse button opens it
// anywhere; where the window has room beside the board, a button with three bars in the top
// right corner opens it too, and otherwise a line at the top right names the way in. The
// button never lies over a column, so no press meant for the board opens the menu. Entries are
// chosen with the mouse, or with the arrow keys and Return; choosing one runs its key's command.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace tavik {

// The commands that the desktop part runs for a key (Ctrl+O, Ctrl+S, F1, F12).
enum class MenuCommand { None, LoadGame, SaveGame, Help, About };

// The command a key press stands for: Ctrl+O, Ctrl+S, F1, F12; None for any other key.
MenuCommand CommandForKey(const SDL_Keysym& key);

// The state an entry shows beside its label.
enum class EntryState {
  None,
  ValuesShown,
  Fullscreen,
  TwoPlayers,
  Level,
  Theme,
  Sound,
  ReduceMotion,
  Review
};

struct MenuEntry {
  const char* group;  // the heading above the entry, for the first one of its group
  const char* label;
  const char* keys;    // how the menu names the key
  SDL_Keycode key;     // the key press the entry stands for; SDLK_UNKNOWN: the right button
  uint16_t modifiers;  // what that key press holds
  EntryState state;
};

constexpr int kMenuEntries = 25;
extern const MenuEntry kMenuEntryList[kMenuEntries];

// The label as shown now: with the current level for that entry.
std::string EntryLabel(int entry);

// Whether a toggle entry is on now (values shown, fullscreen, two players).
bool EntryTicked(int entry);

bool MenuOpen();
void OpenMenu();
void CloseMenu();

// The button beside the board; empty (w = 0) when the window has no room for it there.
SDL_Rect MenuButtonRect();

// The line naming the way into the menu when there is no button; empty otherwise.
SDL_Rect MenuHintRect();
extern const char* const kMenuHintText;

// The row of an entry in the open list.
SDL_Rect MenuItemRect(int entry);

// The entry under a window point, -1 when none.
int MenuItemAt(int x, int y);

// Takes the mouse buttons on the menu button and the middle button, and everything but key
// releases while the menu is open (F10 and Escape close it). True when the menu used the event;
// `chosen` is the entry picked with it, -1 for none. A key that an entry names closes an open
// menu and is left to run.
bool HandleMenuEvent(const SDL_Event& event, int& chosen);

// The line naming the way in when it is short of room right of the status line.
extern const char* const kMenuHintShortText;

// The width the line naming the way in needs at the least, with its gap, in `font`.
int MenuSignMinWidth(TTF_Font* font);

// The button, or the line naming the way in, right of `textEnd` (where the status line ends);
// drawn before the discs, so falling discs pass over.
void DrawMenuSign(SDL_Renderer* renderer, int textEnd);

// The list when it is open, over everything else.
void DrawMenu(SDL_Renderer* renderer);

}  // namespace tavik
