// The review's input table.
#include "input/review_commands.h"

#include "help/desktop_commands.h"
#include "input/commands.h"
#include "input/key_commands.h"
#include "model/game.h"
#include "render/review_view.h"

namespace tavik {
namespace {

// The key that left the review, until its release.
SDL_Keycode leftWith = 0;

// Keys that reach the window's own commands unchanged during the review.
bool WindowKey(SDL_Keycode key, uint16_t modifiers) {
  return key == SDLK_F1 || key == SDLK_F10 || key == SDLK_F11 || key == SDLK_F12 ||
         (key == SDLK_RETURN && (modifiers & KMOD_ALT));
}

void HandleReviewKey(Game& game, const SDL_KeyboardEvent& key) {
  GameReview& review = game.review;
  uint16_t modifiers = RefreshedModifiers(key.keysym.mod);
  SDL_Keycode code = key.keysym.sym;
  bool changed = false;
  switch (code) {
    case SDLK_LEFT:
    case SDLK_KP_4:
      changed = review.Step(-1);
      break;
    case SDLK_RIGHT:
    case SDLK_KP_6:
      changed = review.Step(1);
      break;
    case SDLK_HOME:
    case SDLK_KP_7:
      changed = review.Show(0);
      break;
    case SDLK_END:
    case SDLK_KP_1:
      changed = review.Show(review.MoveCount());
      break;
    case SDLK_ESCAPE:
    case SDLK_v:
      if (key.repeat) return;
      // The key's release must not reach the game (it would end a demonstration).
      leftWith = code;
      game.LeaveReview();
      return;
    default:
      if (key.repeat) return;
      if ((code == SDLK_F4 && (modifiers & KMOD_ALT)) ||
          (code == SDLK_q && (modifiers & KMOD_CTRL))) {
        QuitCommand();
      } else if (WindowKey(code, modifiers)) {
        HandleDesktopKey(code, modifiers);
      } else if (code != SDLK_LSHIFT && code != SDLK_RSHIFT && code != SDLK_LCTRL &&
                 code != SDLK_RCTRL && code != SDLK_LALT && code != SDLK_RALT) {
        game.Beep();
      }
      return;
  }
  // Stepping past either end does nothing but beep.
  if (changed) {
    game.redrawNeeded = true;
  } else {
    game.Beep();
  }
}

}  // namespace

void ReviewCommand(Game& game) {
  if (game.InReview()) {
    game.LeaveReview();
  } else if (!game.EnterReview()) {
    game.Beep();
  }
}

bool TakeReleaseOfReviewKey(const SDL_Event& event) {
  if (event.type != SDL_KEYUP || leftWith == 0 || event.key.keysym.sym != leftWith) return false;
  leftWith = 0;
  lastKeyDown = 0;
  return true;
}

bool HandleReviewEvent(Game& game, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      HandleReviewKey(game, event.key);
      return true;
    case SDL_KEYUP:
      // The release of the key that left the review is the review's too.
      if (event.key.keysym.sym == lastKeyDown) lastKeyDown = 0;
      return true;
    case SDL_MOUSEWHEEL:
      // Away from the person: back through the game.
      if (event.wheel.y != 0 && game.review.Step(event.wheel.y > 0 ? -1 : 1)) {
        game.redrawNeeded = true;
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        int mark = ReviewMarkAt(game, event.button.x, event.button.y);
        if (mark >= 0 && game.review.Show(mark + 1)) game.redrawNeeded = true;
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      return true;
    default:
      return false;
  }
}

}  // namespace tavik
