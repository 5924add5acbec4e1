// The in-window menu's state, geometry, input and drawing.
#include "help/command_menu.h"

#include <algorithm>

#include "help/overlay_panel.h"
#include "model/redraw.h"
#include "render/layout.h"

namespace tavik {

const MenuItem kMenuItemList[kMenuItems] = {
    {MenuCommand::LoadGame, "Load game", "Ctrl+O"},
    {MenuCommand::SaveGame, "Save game", "Ctrl+S"},
    {MenuCommand::Help, "Help", "F1"},
    {MenuCommand::About, "About", "F12"},
};

namespace {

struct MenuState {
  bool open = false;
  int selected = 0;
  bool buttonPressed = false;  // a button went down on the menu button
};

MenuState menu;

int ButtonSide() {
  return std::max(20, layout.cellSize * 3 / 10);
}

int ItemHeight() {
  return std::max(24, layout.cellSize * 3 / 10);
}

bool Inside(const SDL_Rect& rect, int x, int y) {
  SDL_Point point = {x, y};
  return SDL_PointInRect(&point, &rect);
}

void Choose(int item, MenuCommand& chosen) {
  CloseMenu();
  if (item >= 0 && item < kMenuItems) chosen = kMenuItemList[item].command;
}

void Select(int item) {
  if (item == menu.selected) return;
  menu.selected = item;
  redrawNeeded = true;
}

bool HandleOpenMenuKey(const SDL_Keysym& key, MenuCommand& chosen) {
  if (CommandForKey(key) != MenuCommand::None) {
    CloseMenu();
    return false;
  }
  switch (key.sym) {
    case SDLK_UP:
      Select((menu.selected + kMenuItems - 1) % kMenuItems);
      break;
    case SDLK_DOWN:
      Select((menu.selected + 1) % kMenuItems);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      Choose(menu.selected, chosen);
      break;
    case SDLK_ESCAPE:
    case SDLK_F10:
      CloseMenu();
      break;
    default:
      break;
  }
  return true;
}

bool HandleOpenMenu(const SDL_Event& event, MenuCommand& chosen) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return HandleOpenMenuKey(event.key.keysym, chosen);
    case SDL_MOUSEMOTION: {
      int item = MenuItemAt(event.motion.x, event.motion.y);
      if (item >= 0) Select(item);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      return true;
    case SDL_MOUSEBUTTONUP:
      // A click on an item chooses it; a click anywhere else closes the menu.
      Choose(MenuItemAt(event.button.x, event.button.y), chosen);
      return true;
    default:
      return false;
  }
}

}  // namespace

MenuCommand CommandForKey(const SDL_Keysym& key) {
  bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_o:
      return ctrl ? MenuCommand::LoadGame : MenuCommand::None;
    case SDLK_s:
      return ctrl ? MenuCommand::SaveGame : MenuCommand::None;
    case SDLK_F1:
      return MenuCommand::Help;
    case SDLK_F12:
      return MenuCommand::About;
    default:
      return MenuCommand::None;
  }
}

bool MenuOpen() {
  return menu.open;
}

void OpenMenu() {
  menu.open = true;
  menu.selected = 0;
  redrawNeeded = true;
}

void CloseMenu() {
  if (menu.open) redrawNeeded = true;
  menu.open = false;
}

SDL_Rect MenuButtonRect() {
  int side = ButtonSide();
  int margin = side / 3;
  return {layout.windowWidth - margin - side, margin, side, side};
}

SDL_Rect MenuItemRect(int item) {
  SDL_Rect button = MenuButtonRect();
  int height = ItemHeight();
  int width = std::min(height * 8, layout.windowWidth - 2 * button.y);
  int top = button.y + button.h + button.y / 2;
  return {button.x + button.w - width, top + item * height, width, height};
}

int MenuItemAt(int x, int y) {
  for (int item = 0; item < kMenuItems; ++item) {
    if (Inside(MenuItemRect(item), x, y)) return item;
  }
  return -1;
}

bool HandleMenuEvent(const SDL_Event& event, MenuCommand& chosen) {
  chosen = MenuCommand::None;
  if (menu.open) return HandleOpenMenu(event, chosen);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      menu.buttonPressed = Inside(MenuButtonRect(), event.button.x, event.button.y);
      return menu.buttonPressed;
    case SDL_MOUSEBUTTONUP: {
      if (!menu.buttonPressed) return false;
      menu.buttonPressed = false;
      if (Inside(MenuButtonRect(), event.button.x, event.button.y)) OpenMenu();
      return true;
    }
    default:
      return false;
  }
}

void DrawMenu(SDL_Renderer* renderer) {
  SDL_Rect button = MenuButtonRect();
  if (menu.open) DrawPanel(renderer, button, kPanelHighlight);
  // Three bars, the usual sign of a menu.
  SDL_SetRenderDrawColor(renderer, kPanelFrame.r, kPanelFrame.g, kPanelFrame.b, 255);
  int bar = std::max(2, button.h / 8);
  for (int i = 0; i < 3; ++i) {
    SDL_Rect line = {button.x + button.w / 6, button.y + button.h * (1 + 2 * i) / 6 - bar / 2,
                     button.w * 2 / 3, bar};
    SDL_RenderFillRect(renderer, &line);
  }
  if (!menu.open) return;

  TTF_Font* font = OverlayFont(ItemHeight() * 6 / 10);
  for (int item = 0; item < kMenuItems; ++item) {
    SDL_Rect rect = MenuItemRect(item);
    DrawPanel(renderer, rect, item == menu.selected ? kPanelHighlight : kPanelFill);
    int pad = rect.h / 3;
    SDL_Rect label = {rect.x + pad, rect.y, rect.w * 6 / 10 - pad, rect.h};
    DrawTextLine(renderer, font, kMenuItemList[item].label, label);
    SDL_Rect keys = {rect.x + rect.w * 6 / 10, rect.y, rect.w * 4 / 10 - pad, rect.h};
    DrawTextLine(renderer, font, kMenuItemList[item].keys, keys);
  }
}

}  // namespace tavik
