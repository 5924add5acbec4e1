// The key table. The modifiers are those SDL recorded with the key event: they are the state at
// the moment of the key press, also when later presses and releases are already queued behind
// it, which a query of the keyboard at handling time would miss.
#include "input/key_commands.h"

#include "help/desktop_commands.h"
#include "help/scores_panel.h"
#include "input/commands.h"
#include "input/review_commands.h"
#include "model/game.h"

namespace tavik {

SDL_Keycode lastKeyDown = 0;

namespace {

// What a key needs of the modifiers to run its command.
// Plain: neither Ctrl nor Alt held, so that a letter leaves Ctrl+letter to its own command.
enum class KeyNeeds { Nothing, NoShift, Shift, Ctrl, CtrlShift, Alt, NumLock, Plain };

struct KeyCommand {
  SDL_Keycode first;  // the key, or the first of a run of keys with consecutive codes
  SDL_Keycode last;   // the last key of the run; equal to first for a single key
  KeyNeeds needs;
  void (*run)(Game& game,
              int offset);  // offset = the key's place in its run (the column for digits)
};

void UndoUnlessDemo(Game& game, int) {
  if (game.gameRecord.mode != Demo) game.UndoCommand();
}

void DropAtCursor(Game& game, int) {
  DropByKey(game, game.CursorColumn());
}

// The first row whose keys and modifiers match runs; for a key with rows of different needs,
// put the stricter ones first.
constexpr KeyCommand kKeyCommands[] = {
    {SDLK_F2, SDLK_F2, KeyNeeds::Nothing, [](Game& game, int) { game.CyclePlayMode(); }},
    // The desktop's usual shortcuts beside the game's own keys.
    {SDLK_z, SDLK_z, KeyNeeds::CtrlShift, [](Game& game, int) { game.RedoCommand(); }},
    {SDLK_z, SDLK_z, KeyNeeds::Ctrl, UndoUnlessDemo},
    {SDLK_y, SDLK_y, KeyNeeds::Ctrl, [](Game& game, int) { game.RedoCommand(); }},
    {SDLK_q, SDLK_q, KeyNeeds::Ctrl, [](Game&, int) { QuitCommand(); }},
    {SDLK_h, SDLK_h, KeyNeeds::Plain, [](Game& game, int) { game.AskForHint(); }},
    {SDLK_s, SDLK_s, KeyNeeds::Plain, [](Game&, int) { OpenScoresPanel(); }},
    {SDLK_t, SDLK_t, KeyNeeds::Plain, [](Game& game, int) { CycleTheme(game); }},
    {SDLK_a, SDLK_a, KeyNeeds::Plain, [](Game& game, int) { ToggleReduceMotion(game); }},
    {SDLK_m, SDLK_m, KeyNeeds::Plain, [](Game& game, int) { ToggleSound(game); }},
    {SDLK_BACKSPACE, SDLK_BACKSPACE, KeyNeeds::Nothing, UndoUnlessDemo},
    {SDLK_u, SDLK_u, KeyNeeds::Nothing, UndoUnlessDemo},
    {SDLK_KP_BACKSPACE, SDLK_KP_BACKSPACE, KeyNeeds::Nothing, UndoUnlessDemo},
    {SDLK_r, SDLK_r, KeyNeeds::Nothing, [](Game& game, int) { game.RedoCommand(); }},
    {SDLK_n, SDLK_n, KeyNeeds::Nothing, [](Game& game, int) { NewGameCommand(game); }},
    {SDLK_SPACE, SDLK_SPACE, KeyNeeds::Nothing,
     [](Game& game, int) {
       if (game.gameRecord.gameOver) {
         NewGameCommand(game);
       } else {
         DropAtCursor(game, 0);
       }
     }},
    {SDLK_LEFT, SDLK_LEFT, KeyNeeds::Nothing, [](Game& game, int) { game.MoveCursor(-1); }},
    {SDLK_RIGHT, SDLK_RIGHT, KeyNeeds::Nothing, [](Game& game, int) { game.MoveCursor(1); }},
    {SDLK_HOME, SDLK_HOME, KeyNeeds::Nothing, [](Game& game, int) { game.SetCursor(0); }},
    {SDLK_END, SDLK_END, KeyNeeds::Nothing, [](Game& game, int) { game.SetCursor(6); }},
    {SDLK_DOWN, SDLK_DOWN, KeyNeeds::Nothing, DropAtCursor},
    {SDLK_RETURN, SDLK_RETURN, KeyNeeds::Plain, DropAtCursor},
    {SDLK_KP_ENTER, SDLK_KP_ENTER, KeyNeeds::Plain, DropAtCursor},
    {SDLK_ESCAPE, SDLK_ESCAPE, KeyNeeds::Nothing, [](Game& game, int) { StopEngineCommand(game); }},
    {SDLK_1, SDLK_7, KeyNeeds::NoShift, DropByKey},
    {SDLK_KP_1, SDLK_KP_7, KeyNeeds::NumLock, DropByKey},
    {SDLK_SLASH, SDLK_SLASH, KeyNeeds::Shift, [](Game& game, int) { ToggleHints(game); }},
    {SDLK_l, SDLK_l, KeyNeeds::Nothing, [](Game& game, int) { CycleLevel(game); }},
    {SDLK_v, SDLK_v, KeyNeeds::Plain, [](Game& game, int) { ReviewCommand(game); }},
    {SDLK_F4, SDLK_F4, KeyNeeds::Alt, [](Game&, int) { QuitCommand(); }},
};

bool NeedsMet(KeyNeeds needs, uint16_t modifiers) {
  switch (needs) {
    case KeyNeeds::NoShift:
      return (modifiers & KMOD_SHIFT) == 0;
    case KeyNeeds::Shift:
      return (modifiers & KMOD_SHIFT) != 0;
    case KeyNeeds::Ctrl:
      return (modifiers & KMOD_CTRL) != 0;
    case KeyNeeds::CtrlShift:
      return (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_SHIFT) != 0;
    case KeyNeeds::Plain:
      return (modifiers & (KMOD_CTRL | KMOD_ALT)) == 0;
    case KeyNeeds::Alt:
      return (modifiers & KMOD_ALT) != 0;
    case KeyNeeds::NumLock:
      return (modifiers & KMOD_NUM) != 0;
    default:
      return true;
  }
}

}  // namespace

uint16_t RefreshedModifiers(uint16_t modifiers) {
  uint16_t result = modifiers & ~(KMOD_SHIFT | KMOD_CTRL | KMOD_ALT);
  if (modifiers & KMOD_SHIFT) result |= KMOD_SHIFT;
  if (modifiers & KMOD_CTRL) result |= KMOD_CTRL;
  if (modifiers & KMOD_ALT) result |= KMOD_ALT;
  return result;
}

void HandleKeyDown(Game& game, const SDL_KeyboardEvent& key) {
  game.RestartIdleTimer();
  // A held key does not repeat; pressing the same key again takes a release in between.
  if (key.repeat || key.keysym.sym == lastKeyDown) return;
  lastKeyDown = key.keysym.sym;
  RunKeyCommand(game, key.keysym.sym, RefreshedModifiers(key.keysym.mod));
}

void RunKeyCommand(Game& game, SDL_Keycode key, uint16_t modifiers) {
  for (const KeyCommand& command : kKeyCommands) {
    if (key < command.first || key > command.last) continue;
    if (!NeedsMet(command.needs, modifiers)) continue;
    command.run(game, static_cast<int>(key - command.first));
    return;
  }
  HandleDesktopKey(key, modifiers);
}

void HandleKeyUp(Game& game, const SDL_KeyboardEvent&) {
  lastKeyDown = 0;
  if (game.gameRecord.mode == Demo) game.EndDemo();
}

}  // namespace tavik
