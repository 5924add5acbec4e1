// The in-window menu's entries, state, geometry, input and drawing.
#include "help/command_menu.h"

#include <algorithm>

#include "help/overlay_panel.h"
#include "model/level.h"
#include "render/layout.h"
#include "shell/app_state.h"
#include "shell/fullscreen.h"

namespace tavik {

// Runs the in-window menu from this table, whose order is the order on screen. A non-null group
// starts a new group, and an empty one gives a gap without a heading. All rectangles are worked
// out afresh from `layout`, and drawing and hit testing share EntryTop, so a click lands on the
// entry that is seen. HandleMenuEvent opens the menu and passes events to it while it is open; a
// choice goes back to the caller as an index into this table, and nothing is carried out here.
const MenuEntry kMenuEntryList[kMenuEntries] = {
    {"Game", "New game", "N, Ctrl+N", SDLK_n, KMOD_NONE, EntryState::None},
    {nullptr, "Drop disc", "Enter, 1-7", SDLK_RETURN, KMOD_NONE, EntryState::None},
    {nullptr, "Move cursor", "Left, Right", SDLK_RIGHT, KMOD_NONE, EntryState::None},
    {nullptr, "Undo", "U, Ctrl+Z", SDLK_u, KMOD_NONE, EntryState::None},
    {nullptr, "Redo", "R, Ctrl+Y", SDLK_r, KMOD_NONE, EntryState::None},
    {nullptr, "Hint", "H", SDLK_h, KMOD_NONE, EntryState::None},
    {nullptr, "Computer moves", "Right button", SDLK_UNKNOWN, KMOD_NONE, EntryState::None},
    {nullptr, "Stop thinking", "Esc", SDLK_ESCAPE, KMOD_NONE, EntryState::None},
    {nullptr, "Scores", "S", SDLK_s, KMOD_NONE, EntryState::None},
    {"View", "Show values", "?", SDLK_SLASH, KMOD_SHIFT, EntryState::ValuesShown},
    {nullptr, "Review game", "V", SDLK_v, KMOD_NONE, EntryState::Review},
    {nullptr, "Theme", "T", SDLK_t, KMOD_NONE, EntryState::Theme},
    {nullptr, "Reduce motion", "A", SDLK_a, KMOD_NONE, EntryState::ReduceMotion},
    {nullptr, "Sound", "M", SDLK_m, KMOD_NONE, EntryState::Sound},
    {nullptr, "Fullscreen", "F11, Alt+Return", SDLK_F11, KMOD_NONE, EntryState::Fullscreen},
    {"Mode", "Two players", "F2", SDLK_F2, KMOD_NONE, EntryState::TwoPlayers},
    {nullptr, "Level", "L", SDLK_l, KMOD_NONE, EntryState::Level},
    {"File", "Load game", "Ctrl+O", SDLK_o, KMOD_CTRL, EntryState::None},
    {nullptr, "Save game", "Ctrl+S", SDLK_s, KMOD_CTRL, EntryState::None},
    {nullptr, "Copy moves", "Ctrl+C", SDLK_c, KMOD_CTRL, EntryState::None},
    {nullptr, "Paste moves", "Ctrl+V", SDLK_v, KMOD_CTRL, EntryState::None},
    {nullptr, "Cut moves", "Ctrl+X", SDLK_x, KMOD_CTRL, EntryState::None},
    {"Help", "Help", "F1", SDLK_F1, KMOD_NONE, EntryState::None},
    {nullptr, "About", "F12", SDLK_F12, KMOD_NONE, EntryState::None},
    {"", "Quit", "Ctrl+Q, Alt+F4", SDLK_q, KMOD_CTRL, EntryState::None},
};

const char* const kMenuHintText = "Menu: F10 or middle button";
// Used by DrawMenuSign when the long form would run into the status line, and by MenuSignMinWidth
// as the least that must fit.
const char* const kMenuHintShortText = "Menu: F10";

namespace {

// Shared by the group headings and the menu hint, so a change here shows in both.
constexpr SDL_Color kHeadingText = {128, 128, 255, 255};

// Heights of a group's heading, and of the gap before a group without one, in rows.
constexpr double kHeadingRows = 0.8;
constexpr double kGapRows = 0.4;

// `selected` stays within 0 to kMenuEntries - 1, since it is used as a table index without a
// check.
struct MenuState {
  bool open = false;
  int selected = 0;
  bool buttonPressed = false;  // a button went down on the menu button, or the middle one
};

MenuState menu;

// Three tenths of a board cell but at least 20 pixels: a cell of 100 gives 30, a cell of 60 would
// give 18 and so gets 20. Margin and RowHeight build on this value.
int ButtonSide() {
  return std::max(20, layout.cellSize * 3 / 10);
}

int Margin() {
  return ButtonSide() / 3;
}

// The 25 entries listed, five headings of 0.8 and one gap of 0.4 come to 29.4 rows. This must add
// up the same heights as EntryTop, or the outline would not match its rows.
double ListRows() {
  double rows = kMenuEntries;
  for (const MenuEntry& entry : kMenuEntryList) {
    if (entry.group) rows += entry.group[0] ? kHeadingRows : kGapRows;
  }
  return rows;
}

// Rows as high as the button, lower when the list would not fit the window's height.
int RowHeight() {
  // With a window height of 600 and a margin of 10, 580 / 29.4 is cut to 19, which is used when
  // the button is 30 high. Rows never go below 8 pixels, even if the list then runs past the
  // window.
  int fit = static_cast<int>((layout.windowHeight - 2 * Margin()) / ListRows());
  return std::max(8, std::min(ButtonSide(), fit));
}

// The list's outline: right-aligned under the button or the hint, moved up as far as it must
// to end inside the window.
SDL_Rect ListRect() {
  // Following the same numbers, the list is 558 high and 285 wide. Its place under the button
  // would be 45, but it has to end at 590, so the top moves up to 32. The outer limit of 0 keeps
  // the first entries in view when the list is taller than the window.
  int margin = Margin();
  int row = RowHeight();
  int height = static_cast<int>(ListRows() * row);
  int width = std::min(row * 15, layout.windowWidth - 2 * margin);
  int top = std::max(
      0, std::min(margin + ButtonSide() + margin / 2, layout.windowHeight - margin - height));
  return {layout.windowWidth - margin - width, top, width, height};
}

// The top of an entry's row and, through `heading`, of its group's heading (-1 when none).
int EntryTop(int entry, int& heading) {
  // The sum is kept as a double and cut to whole pixels only in the results, so fractions of
  // headings do not add up to a drift. With rows of 20, entry 0 has its heading at the list's top
  // and its own row 16 below, and entry 1 comes at 36.
  int row = RowHeight();
  double y = ListRect().y;
  heading = -1;
  for (int i = 0; i <= entry; ++i) {
    const char* group = kMenuEntryList[i].group;
    if (group) {
      if (i == entry && group[0]) heading = static_cast<int>(y);
      y += (group[0] ? kHeadingRows : kGapRows) * row;
    }
    if (i < entry) y += row;
  }
  return static_cast<int>(y);
}

bool Inside(const SDL_Rect& rect, int x, int y) {
  SDL_Point point = {x, y};
  return SDL_PointInRect(&point, &rect);
}

// An `entry` of -1, from a click beside the entries, just closes the menu and leaves `chosen` at
// the -1 set by HandleMenuEvent.
void Choose(int entry, int& chosen) {
  CloseMenu();
  if (entry >= 0 && entry < kMenuEntries) chosen = entry;
}

void Select(int entry) {
  // Mouse movement within one entry calls this again and again; returning early avoids needless
  // redraws.
  if (entry == menu.selected) return;
  menu.selected = entry;
  game.redrawNeeded = true;
}

// Whether a key press is the one an entry stands for: its key, with the Shift, Ctrl or Alt it
// needs held.
bool IsEntryKey(const MenuEntry& entry, const SDL_Keysym& key) {
  // SDLK_UNKNOWN marks an entry that has no key, so it must not match a key press SDL could not
  // name.
  if (entry.key == SDLK_UNKNOWN || entry.key != key.sym) return false;
  // Each mask covers the left and right key, and either will do. Extra modifiers do not prevent a
  // match, so Ctrl+N also matches the entry listed with plain N.
  for (uint16_t group : {KMOD_SHIFT, KMOD_CTRL, KMOD_ALT}) {
    if ((entry.modifiers & group) && !(key.mod & group)) return false;
  }
  return true;
}

// True means the key was used up by the menu; false, given after closing it, leaves the key to the
// caller for its usual effect.
bool HandleOpenMenuKey(const SDL_Keysym& key, int& chosen) {
  // The menu's own keys come first: Return chooses the entry rather than dropping a disc.
  switch (key.sym) {
    case SDLK_UP:
      // Adding kMenuEntries first keeps the remainder from going negative: from entry 0 the step
      // up wraps to the last one.
      Select((menu.selected + kMenuEntries - 1) % kMenuEntries);
      return true;
    case SDLK_DOWN:
      Select((menu.selected + 1) % kMenuEntries);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      // Leaving the switch lets the table below match Return, which closes the menu and passes the
      // key on.
      if (key.mod & KMOD_ALT) break;  // Alt+Return: fullscreen
      Choose(menu.selected, chosen);
      return true;
    case SDLK_ESCAPE:
    case SDLK_F10:
      CloseMenu();
      return true;
    default:
      break;
  }
  for (const MenuEntry& entry : kMenuEntryList) {
    if (IsEntryKey(entry, key)) {
      CloseMenu();
      return false;
    }
  }
  // The other keys the entries name in their key column.
  constexpr SDL_Keycode kAlsoNamed[] = {SDLK_RETURN, SDLK_F4, SDLK_z, SDLK_y, SDLK_LEFT};
  for (SDL_Keycode named : kAlsoNamed) {
    if (key.sym == named) {
      CloseMenu();
      return false;
    }
  }
  // Any other key is swallowed with the menu still open. That includes Ctrl or Shift pressed
  // alone, which arrives before the key it is meant to go with.
  return true;
}

bool HandleOpenMenu(const SDL_Event& event, int& chosen) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return HandleOpenMenuKey(event.key.keysym, chosen);
    case SDL_MOUSEMOTION: {
      int entry = MenuItemAt(event.motion.x, event.motion.y);
      // Off the entries the last selection stays, so the arrow keys can carry on from it.
      if (entry >= 0) Select(entry);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      // The press is only swallowed; the choice falls on the release, so the pointer can still
      // move to another entry.
      return true;
    case SDL_MOUSEBUTTONUP:
      // A click on an entry chooses it; a click anywhere else closes the menu.
      Choose(MenuItemAt(event.button.x, event.button.y), chosen);
      return true;
    default:
      return false;
  }
}

// A tick: two strokes in the text colour, left of the label.
void DrawTick(SDL_Renderer* renderer, const SDL_Rect& box) {
  SDL_SetRenderDrawColor(renderer, kPanelText.r, kPanelText.g, kPanelText.b, 255);
  // The strokes are thickened by repeating them one pixel lower each time. A box 20 high gives 3
  // repeats, and taking `thickness` off the low point keeps the last of them inside the box.
  int thickness = std::max(2, box.h / 6);
  for (int t = 0; t < thickness; ++t) {
    SDL_RenderDrawLine(renderer, box.x, box.y + box.h / 2 + t, box.x + box.w / 3,
                       box.y + box.h - 1 + t - thickness);
    SDL_RenderDrawLine(renderer, box.x + box.w / 3, box.y + box.h - 1 + t - thickness,
                       box.x + box.w - 1, box.y + t);
  }
}

}  // namespace

MenuCommand CommandForKey(const SDL_Keysym& key) {
  bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_o:
      // Without Ctrl the key gives no command, which leaves plain S free for the scores entry.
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

std::string EntryLabel(int entry) {
  // `entry` is not checked, here or in EntryTicked, and must be a valid table index.
  const MenuEntry& e = kMenuEntryList[entry];
  switch (e.state) {
    case EntryState::Level:
      return std::string("Level: ") + LevelName(game.currentLevel);
    case EntryState::Theme:
      return std::string("Theme: ") + ThemeName(game.theme);
    default:
      return e.label;
  }
}

bool EntryTicked(int entry) {
  switch (kMenuEntryList[entry].state) {
    case EntryState::ValuesShown:
      return game.gameRecord.showHints.load();
    case EntryState::Fullscreen:
      return fullscreenWanted;
    case EntryState::TwoPlayers:
      return game.gameRecord.mode == TwoPlayers;
    case EntryState::Sound:
      return game.soundOn;
    case EntryState::ReduceMotion:
      return game.reduceMotion;
    case EntryState::Review:
      return game.InReview();
    default:
      return false;
  }
}

bool MenuOpen() {
  return menu.open;
}

void OpenMenu() {
  menu.open = true;
  // Each opening starts at the first entry, whatever was selected last time.
  menu.selected = 0;
  game.redrawNeeded = true;
}

void CloseMenu() {
  // May be called when the menu is already closed; no redraw is asked for then.
  if (menu.open) game.redrawNeeded = true;
  menu.open = false;
}

SDL_Rect MenuButtonRect() {
  int side = ButtonSide();
  int margin = Margin();
  // Right of the board's last column, where no press drops a disc.
  int boardEnd = layout.boardRect.x + std::max(layout.boardRect.w, 7 * layout.cellSize);
  // With a side of 30 and a margin of 10 the button needs 50 pixels beside the board: a board
  // ending at 700 leaves enough in a window 800 wide, but not in one of 740. A width of 0 means no
  // button, and no point lies inside such a rectangle.
  if (layout.windowWidth - boardEnd < side + 2 * margin) return {0, 0, 0, 0};
  return {layout.windowWidth - margin - side, margin, side, side};
}

SDL_Rect MenuHintRect() {
  // The hint stands in for the button, so at most one of the two has a size.
  if (MenuButtonRect().w > 0) return {0, 0, 0, 0};
  int margin = Margin();
  return {margin, margin, std::max(0, layout.windowWidth - 2 * margin), RowHeight()};
}

SDL_Rect MenuItemRect(int entry) {
  SDL_Rect list = ListRect();
  int heading = 0;
  return {list.x, EntryTop(entry, heading), list.w, RowHeight()};
}

// Headings and gaps belong to no entry and give -1, so a click on one closes the menu.
int MenuItemAt(int x, int y) {
  for (int entry = 0; entry < kMenuEntries; ++entry) {
    if (Inside(MenuItemRect(entry), x, y)) return entry;
  }
  return -1;
}

bool HandleMenuEvent(const SDL_Event& event, int& chosen) {
  chosen = -1;
  if (menu.open) return HandleOpenMenu(event, chosen);
  // event.button is only valid for mouse button events, so other types must leave before it is
  // read.
  if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return false;
  bool middle = event.button.button == SDL_BUTTON_MIDDLE;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A press elsewhere also clears the flag, so a press left without its release cannot open
      // the menu later.
      menu.buttonPressed = middle || Inside(MenuButtonRect(), event.button.x, event.button.y);
      return menu.buttonPressed;
    case SDL_MOUSEBUTTONUP: {
      // Only a release whose press began on the button, or with the middle button, counts. Sliding
      // off before letting go opens nothing, but the release is still used up.
      if (!menu.buttonPressed) return false;
      menu.buttonPressed = false;
      if (middle || Inside(MenuButtonRect(), event.button.x, event.button.y)) OpenMenu();
      return true;
    }
  }
  return false;
}

int MenuSignMinWidth(TTF_Font* font) {
  int width = 0;
  // Without a font the width stays 0 and only the margin is returned.
  if (font) TTF_SizeUTF8(font, kMenuHintShortText, &width, nullptr);
  return width + Margin();
}

void DrawMenuSign(SDL_Renderer* renderer, int textEnd) {
  SDL_Rect button = MenuButtonRect();
  if (button.w == 0) {
    SDL_Rect hint = MenuHintRect();
    TTF_Font* font = OverlayFont(RowHeight() * 6 / 10);
    if (font) {
      int width = 0;
      TTF_SizeUTF8(font, kMenuHintText, &width, nullptr);
      const char* text = kMenuHintText;
      // Beside a long status line the short form.
      if (hint.x + hint.w - width < textEnd + Margin()) {
        text = kMenuHintShortText;
        // The width has to be measured again, as the right alignment below depends on it.
        TTF_SizeUTF8(font, text, &width, nullptr);
      }
      // Right-aligned; a window too narrow for the whole line shows its start.
      int shown = std::min(width, hint.w);
      SDL_Rect line = {hint.x + hint.w - shown, hint.y, shown, hint.h};
      DrawTextLine(renderer, font, text, line, false, kHeadingText);
    }
    return;
  }
  if (menu.open) DrawPanel(renderer, button, kPanelHighlight);
  // Three bars, the usual sign of a menu.
  SDL_SetRenderDrawColor(renderer, kPanelFrame.r, kPanelFrame.g, kPanelFrame.b, 255);
  int bar = std::max(2, button.h / 8);
  for (int i = 0; i < 3; ++i) {
    // The bars are centred at one, three and five sixths of the height: on a button 30 high they
    // are 3 thick and start 4, 14 and 24 below its top.
    SDL_Rect line = {button.x + button.w / 6, button.y + button.h * (1 + 2 * i) / 6 - bar / 2,
                     button.w * 2 / 3, bar};
    SDL_RenderFillRect(renderer, &line);
  }
}

void DrawMenu(SDL_Renderer* renderer) {
  if (!menu.open) return;
  SDL_Rect list = ListRect();
  DrawPanel(renderer, list, kPanelFill);
  int row = RowHeight();
  TTF_Font* font = OverlayFont(row * 6 / 10);
  int pad = row / 3;
  for (int entry = 0; entry < kMenuEntries; ++entry) {
    int heading = -1;
    SDL_Rect rect = {list.x, EntryTop(entry, heading), list.w, row};
    if (heading >= 0) {
      SDL_Rect title = {list.x + pad, heading, list.w - 2 * pad, rect.y - heading};
      DrawTextLine(renderer, font, kMenuEntryList[entry].group, title, false, kHeadingText);
    }
    // The highlight is a filled panel, so it has to be drawn before the tick and the texts or it
    // would cover them.
    if (entry == menu.selected) DrawPanel(renderer, rect, kPanelHighlight);
    if (EntryTicked(entry)) {
      DrawTick(renderer, {rect.x + pad / 3, rect.y + row / 4, row / 2, row / 2});
    }
    int keysWidth = rect.w * 40 / 100;
    // For a list 285 wide with rows of 19, the keys take 114 on the right and the label gets 156,
    // starting after the 15 pixels kept for the tick. The label ends where the key column begins,
    // so changing one width means changing the other.
    SDL_Rect label = {rect.x + pad + row / 2, rect.y, rect.w - keysWidth - pad - row / 2, row};
    DrawTextLine(renderer, font, EntryLabel(entry), label);
    SDL_Rect keys = {rect.x + rect.w - keysWidth, rect.y, keysWidth - pad, row};
    DrawTextLine(renderer, font, kMenuEntryList[entry].keys, keys);
  }
}

}  // namespace tavik
