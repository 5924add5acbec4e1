// The in-window menu: a small button with three bars in the window's top-right corner (or F10)
// opens a list of the four commands "Load game", "Save game", "Help" and "About", chosen with
// the mouse or with the arrow keys and Return. Its geometry follows the layout.
#pragma once

#include <SDL.h>

namespace tavik {

enum class MenuCommand { None, LoadGame, SaveGame, Help, About };

constexpr int kMenuItems = 4;

struct MenuItem {
  MenuCommand command;
  const char* label;
  const char* keys;
};
extern const MenuItem kMenuItemList[kMenuItems];

// The command a key press stands for: Ctrl+O, Ctrl+S, F1, F12; None for any other key.
MenuCommand CommandForKey(const SDL_Keysym& key);

bool MenuOpen();
void OpenMenu();
void CloseMenu();

SDL_Rect MenuButtonRect();
SDL_Rect MenuItemRect(int item);

// The item under a window point, -1 when none.
int MenuItemAt(int x, int y);

// Takes the mouse buttons on the menu button, and everything but key releases while the menu
// is open (F10 and Escape close it). True when the menu used the event; `chosen` names the
// command picked with it. A command's own key (Ctrl+O, Ctrl+S, F1, F12) closes an open menu and
// is left to run.
bool HandleMenuEvent(const SDL_Event& event, MenuCommand& chosen);

// The button, and the list when it is open.
void DrawMenu(SDL_Renderer* renderer);

}  // namespace tavik
