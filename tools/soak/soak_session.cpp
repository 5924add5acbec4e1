// The soak's main loop, built like the game's: housekeeping, the queued events, a frame. Engine
// answers are looked at before the game handles them; commands are checked as they run.
#include "soak_session.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "bridge/engine_library.h"
#include "files/clipboard.h"
#include "help/desktop_commands.h"
#include "input/commands.h"
#include "model/game.h"
#include "model/user_events.h"
#include "record_check.h"
#include "reference_game.h"
#include "render/frame.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/ticks.h"

namespace reliability {
namespace {

using tavik::game;

int64_t beepCount = 0;
void CountBeep() {
  ++beepCount;
}

uint64_t SteadyMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// The game's clock, running faster than the wall clock so that falls and pauses pass quickly.
uint32_t clockSpeed = 1;
uint64_t clockStart = 0;
uint32_t FastTicks() {
  return static_cast<uint32_t>((SteadyMs() - clockStart) * clockSpeed);
}

std::string Moves() {
  return game.gameRecord.moves;
}

std::string ClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

bool IsEngineAnswer(const SDL_Event& event) {
  return event.type == tavik::UserEvents().game;
}

}  // namespace

SoakSession::SoakSession(const SoakOptions& options) : options_(options), random_(options.seed) {}

uint32_t SoakSession::WallMs() const {
  return static_cast<uint32_t>(SteadyMs() - startMs_);
}

bool SoakSession::Finished() const {
  if (totals_.gamesFinished >= options_.games) return true;
  if (totals_.failures >= options_.maxFailures) return true;
  return options_.minutes > 0 && WallMs() >= options_.minutes * 60000.0;
}

void SoakSession::Fail(const std::string& what) {
  ++totals_.failures;
  std::fprintf(stderr, "soak: FAILED after %lld games: %s\n",
               static_cast<long long>(totals_.gamesFinished), what.c_str());
}

void SoakSession::Check(const std::string& where) {
  std::string problem = RecordProblem();
  if (!problem.empty()) Fail(where + ": " + problem);
}

void SoakSession::CheckAnswer(int32_t code, const tavik::EngineAnswer* answer) {
  ++totals_.engineAnswers;
  totals_.slowestAnswerMs = std::max(totals_.slowestAnswerMs, WallMs() - lastProgressMs_);
  if (!answer) {
    Fail("an engine answer without its request");
    return;
  }
  const auto& r = game.gameRecord;
  const char* copy = r.moves;
  if (code < 1 || code > tavik::kColumns || answer->column != code) {
    Fail("the engine answered " + std::to_string(code) + " for \"" + copy + "\"");
    return;
  }
  // Only the current request's answer is for the position on the board.
  const tavik::CurrentRequest& request = game.Request();
  if (answer->serial != request.serial || request.kind != tavik::ChooseMoveRequest ||
      request.position != r.positionCounter.load() || r.gameOver || r.clearing ||
      !game.pendingDrops.empty()) {
    ++totals_.staleAnswers;
    return;
  }
  ReferenceGame reference;
  reference.PlayText(copy, true);
  if (!reference.Playable(code - 1)) {
    Fail("the engine answered the full or finished column " + std::to_string(code) + " for \"" +
         copy + "\"");
  }
}

void SoakSession::PumpEvents() {
  // Discs land as the game's clock moves on, here or before a frame: one check per disc that
  // entered the record.
  tavik::AdvanceGame();
  while (landingsSeen_ < game.DiscsLanded()) {
    ++landingsSeen_;
    AfterLanding();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (IsEngineAnswer(event)) {
      CheckAnswer(event.user.code, static_cast<const tavik::EngineAnswer*>(event.user.data1));
    }
    tavik::DispatchEvent(event);
  }
}

void SoakSession::AfterLanding() {
  ++totals_.discsLanded;
  lastProgressMs_ = WallMs();
  Check("disc landed");
  const auto& r = game.gameRecord;
  if (r.gameOver && r.mode == tavik::Demo) {
    ++totals_.gamesFinished;
    if (!r.won) {
      ++totals_.draws;
    } else if (r.moveCount % 2 == 1) {
      ++totals_.firstWins;
    } else {
      ++totals_.secondWins;
    }
    return;
  }
  if (std::uniform_real_distribution<double>(0, 1)(random_) < options_.commandChance) {
    RunRandomCommand();
  }
}

// Mostly move strings, sometimes with what a paste must refuse: a space, a line end, a letter,
// a digit outside 1..7, or nothing at all.
std::string SoakSession::RandomClipboardText() {
  static constexpr char kForeign[] = " \n\r\tx08A-";
  std::string text;
  const int length = static_cast<int>(random_() % 50);
  for (int i = 0; i < length; ++i) {
    if (random_() % 40 == 0) {
      text += kForeign[random_() % (sizeof kForeign - 1)];
    } else {
      text += static_cast<char>('1' + random_() % 7);
    }
  }
  return text;
}

void SoakSession::RunRandomCommand() {
  ++totals_.commands;
  auto& r = game.gameRecord;
  const std::string before = Moves();
  switch (random_() % 7) {
    case 0:
      ++totals_.undos;
      tavik::game.UndoCommand();
      Check("undo");
      break;
    case 1: {
      // Undo and redo with no disc in the air give the same moves back.
      ++totals_.undos;
      ++totals_.redos;
      const bool settled = tavik::game.pendingDrops.empty() && !r.clearing && r.moveCount > 0;
      tavik::game.UndoCommand();
      tavik::game.RedoCommand();
      if (settled && Moves() != before) {
        Fail("undo and redo turned \"" + before + "\" into \"" + Moves() + "\"");
      }
      Check("undo and redo");
      break;
    }
    case 2:
      ++totals_.redos;
      tavik::game.RedoCommand();
      Check("redo");
      break;
    case 3:
      ++totals_.copies;
      if (!tavik::CopyMoveString()) Fail("copy refused");
      if (ClipboardText() != before)
        Fail("copy put \"" + ClipboardText() + "\" for \"" + before + "\"");
      break;
    case 4: {
      // A person pastes: the key ends the demonstration first. Half of the pastes bring back a
      // copied game, the others whatever text another program left.
      ++totals_.pastes;
      if (random_() % 2) SDL_SetClipboardText(RandomClipboardText().c_str());
      const std::string text = ClipboardText();
      if (r.mode == tavik::Demo) tavik::game.EndDemo();
      const std::string shown = Moves();
      tavik::PasteMoveString();
      if (tavik::IsMoveString(text)) {
        ReferenceGame reference;
        reference.PlayText(text, true);
        if (Moves() != reference.moves()) {
          Fail("paste of \"" + text + "\" gave \"" + Moves() + "\"");
        }
      } else if (Moves() != shown) {
        Fail("a paste of the text \"" + text + "\" changed the game");
      }
      Check("paste");
      break;
    }
    case 5:
      ++totals_.cuts;
      if (r.mode == tavik::Demo) tavik::game.EndDemo();
      tavik::CutMoveString();
      if (ClipboardText() != before)
        Fail("cut put \"" + ClipboardText() + "\" for \"" + before + "\"");
      if (r.moveCount != 0) Fail("cut left moves on the board");
      Check("cut");
      break;
    default:
      ++totals_.newGames;
      tavik::game.NewGame();
      Check("new game");
      break;
  }
  Resume();
}

// Back to the demonstration: the computer plays on from wherever the command left the game.
void SoakSession::Resume() {
  lastProgressMs_ = WallMs();
  const auto& r = game.gameRecord;
  if (r.mode != tavik::Demo) {
    tavik::game.StartDemo();
  } else if (!r.clearing && tavik::game.pendingDrops.empty()) {
    tavik::game.ComputerMoveNow();
  }
}

SoakTotals SoakSession::Run(const std::function<void(const SoakTotals&)>& report) {
  startMs_ = SteadyMs();
  clockStart = startMs_;
  clockSpeed = options_.clockSpeed;
  tavik::SetTickSource(FastTicks);
  tavik::game.SetBeepSink(CountBeep);
  beepCount = 0;

  tavik::game.Reset();
  landingsSeen_ = game.DiscsLanded();
  game.gameRecord.mode = tavik::Demo;
  tavik::game.NewGame();

  int64_t reported = 0;
  while (!Finished()) {
    PumpEvents();
    if (tavik::game.redrawNeeded) {
      tavik::DrawWhenNeeded();
    } else {
      SDL_Delay(1);
    }
    if (WallMs() - lastProgressMs_ > options_.stallMs) {
      ++totals_.stalls;
      RunRandomCommand();
    }
    if (totals_.gamesFinished >= reported + options_.reportEvery) {
      reported = totals_.gamesFinished;
      totals_.beeps = beepCount;
      totals_.minutes = WallMs() / 60000.0;
      report(totals_);
    }
  }

  // Every worker ends before the soak does, as at the game's orderly quit.
  tavik::game.StopIdleTimer();
  while (tavik::engine.callsInFlight.load() > 0) {
    tavik::CancelEngine();
    SDL_Delay(2);
  }
  tavik::DropQueuedEngineAnswers();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  tavik::game.pendingDrops.clear();
  tavik::game.SetBeepSink(nullptr);
  tavik::SetTickSource(nullptr);
  totals_.beeps = beepCount;
  totals_.minutes = WallMs() / 60000.0;
  return totals_;
}

}  // namespace reliability
