// The key table. The modifiers are those SDL recorded with the key event: they are the state at
// the moment of the key press, also when later presses and releases are already queued behind
// it, which a query of the keyboard at handling time would miss.
#include "input/key_commands.h"

#include "help/desktop_commands.h"
#include "input/commands.h"
#include "model/game_flow.h"
#include "model/game_record.h"
#include "model/idle_timer.h"

namespace tavik {

SDL_Keycode lastKeyDown = 0;

namespace {

// What a key needs of the modifiers to run its command.
enum class KeyNeeds { Nothing, NoShift, Shift, Ctrl, Alt, NumLock };

struct KeyCommand {
  SDL_Keycode first;  // the key, or the first of a run of keys with consecutive codes
  SDL_Keycode last;   // the last key of the run; equal to first for a single key
  KeyNeeds needs;
  void (*run)(int offset);  // offset = the key's place in its run (the column for digits)
};

void UndoUnlessDemo(int) {
  if (gameRecord.mode != Demo) UndoCommand();
}

// The first row whose keys and modifiers match runs; for a key with rows of different needs,
// put the stricter ones first.
constexpr KeyCommand kKeyCommands[] = {
    {SDLK_F2, SDLK_F2, KeyNeeds::Nothing, [](int) { CyclePlayMode(); }},
    {SDLK_BACKSPACE, SDLK_BACKSPACE, KeyNeeds::Nothing, UndoUnlessDemo},
    {SDLK_u, SDLK_u, KeyNeeds::Nothing, UndoUnlessDemo},
    {SDLK_KP_BACKSPACE, SDLK_KP_BACKSPACE, KeyNeeds::Nothing, UndoUnlessDemo},
    {SDLK_r, SDLK_r, KeyNeeds::Nothing, [](int) { RedoCommand(); }},
    {SDLK_n, SDLK_n, KeyNeeds::Nothing, [](int) { NewGameCommand(); }},
    {SDLK_SPACE, SDLK_SPACE, KeyNeeds::Nothing,
     [](int) {
       if (gameRecord.gameOver) NewGameCommand();
     }},
    {SDLK_ESCAPE, SDLK_ESCAPE, KeyNeeds::Nothing, [](int) { StopEngineCommand(); }},
    {SDLK_1, SDLK_7, KeyNeeds::NoShift, DropByKey},
    {SDLK_KP_1, SDLK_KP_7, KeyNeeds::NumLock, DropByKey},
    {SDLK_SLASH, SDLK_SLASH, KeyNeeds::Shift, [](int) { ToggleHints(); }},
    {SDLK_l, SDLK_l, KeyNeeds::Nothing, [](int) { CycleLevel(); }},
    {SDLK_F4, SDLK_F4, KeyNeeds::Alt, [](int) { QuitCommand(); }},
};

bool NeedsMet(KeyNeeds needs, uint16_t modifiers) {
  switch (needs) {
    case KeyNeeds::NoShift:
      return (modifiers & KMOD_SHIFT) == 0;
    case KeyNeeds::Shift:
      return (modifiers & KMOD_SHIFT) != 0;
    case KeyNeeds::Ctrl:
      return (modifiers & KMOD_CTRL) != 0;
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

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  RestartIdleTimer();
  // A held key does not repeat; pressing the same key again takes a release in between.
  if (key.repeat || key.keysym.sym == lastKeyDown) return;
  lastKeyDown = key.keysym.sym;
  RunKeyCommand(key.keysym.sym, RefreshedModifiers(key.keysym.mod));
}

void RunKeyCommand(SDL_Keycode key, uint16_t modifiers) {
  for (const KeyCommand& command : kKeyCommands) {
    if (key < command.first || key > command.last) continue;
    if (!NeedsMet(command.needs, modifiers)) continue;
    command.run(static_cast<int>(key - command.first));
    return;
  }
  HandleDesktopKey(key, modifiers);
}

void HandleKeyUp(const SDL_KeyboardEvent&) {
  lastKeyDown = 0;
  if (gameRecord.mode == Demo) EndDemo();
}

}  // namespace tavik
