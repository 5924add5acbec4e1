// The game as one object: the record, the falling discs and their landing, who plays which
// colour, the level, the engine requests and their answers, the thinking mark, the blink, the
// idle time-out, the hold while a modal thing is open, and the game's clock. The shell owns one
// and drives it: events become commands, Advance(now) moves the clock on, drawing reads it, and
// the loop sleeps until MillisecondsToNextChange. Everything here runs on the main thread; what
// the engine's workers touch lives in the record's WorkerShared.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/engine_requests.h"
#include "model/falling_discs.h"
#include "model/game_record.h"
#include "model/game_review.h"
#include "model/game_sound.h"
#include "model/level.h"
#include "model/preferences.h"
#include "model/scores.h"

namespace tavik {

constexpr uint32_t kClearDelayMs = 2500;
constexpr uint32_t kIdleTimeoutMs = 30000;
constexpr uint32_t kThinkingMarkDelayMs = 500;
constexpr uint32_t kNothingDue = UINT32_MAX;
constexpr uint32_t kNoteMs = 4000;
constexpr uint32_t kHintMarkMs = 2000;

using BeepSink = void (*)();
using SoundSink = void (*)(GameSound sound);
using ScoresSink = void (*)(const Scores& scores);

// The engine request whose answer the game wants, and what it was asked for.
struct CurrentRequest {
  uint32_t serial = 0;  // 0: none
  RequestKind kind = EvaluateRequest;
  uint32_t position = 0;  // the record's position counter
  uint32_t mode = VersusComputer;
  int32_t player = 0;    // the side to move
  bool perfect = false;  // the right button and the demonstration play the engine's own column
  bool hint = false;     // the answer marks a column for the person instead of being played
};

class Game {
 public:
  Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameRecord gameRecord;
  RedrawFlag& redrawNeeded = gameRecord.shared->redrawNeeded;
  // Falling discs, oldest first.
  std::vector<PendingDrop> pendingDrops;
  // The colour the person plays: 0 = none yet, 1 or 2.
  uint32_t humanSide = 0;
  // The level the computer plays at against a person.
  Level currentLevel = Level::Perfect;
  // The level's random choices start from `seed` (a test's choices must come out the same in
  // every run); otherwise from a seed of their own.
  void SeedLevelChoices(uint32_t seed) { random_.seed(seed); }
  // Where discs start and stop; the shell sets it from the window's layout.
  DropGeometry geometry = SquareWindowGeometry();
  // Games won, drawn and lost, counted as games end on the board.
  Scores scores;
  // The look and the sound the person chose.
  Theme theme = Theme::Classic;
  bool soundOn = true;
  // Discs appear in place instead of falling, and nothing pulses or blinks.
  bool reduceMotion = false;

  // Puts the game into its program-start state; the level, the geometry, the scores, the look
  // and sound chosen, and the sinks stay.
  void Reset();

  // --- the clock -------------------------------------------------------------------------
  // Moves the game's time on to the shell's tick count `now` (standing still while held):
  // discs that reach their cells land and enter the record, a finished game is cleared after
  // its pause, the next game starts once a cleared board is empty, and the idle time-out may
  // start the demonstration. Raises the redraw flag while something moves.
  void Advance(uint32_t now);
  // The game's time, as the last Advance set it.
  uint32_t Now() const { return now_; }
  // Milliseconds until the next change that no event announces (the blink, the clearing, the
  // thinking mark, the idle time-out); 0 while something moves; kNothingDue when nothing is
  // coming, as while the game is held.
  uint32_t MillisecondsToNextChange() const;

  // --- the hold ----------------------------------------------------------------------------
  // While a dialog, the typed path, the menu or a message is open the game stands still: its
  // clock stops, the idle time-out waits, and engine answers are kept until the game goes on.
  // HoldGame is the shell's one switch for the things it polls; BeginModal and EndModal pair
  // around a box that blocks the loop. The game goes on when the last of them ends. `now` is
  // the shell's tick count: what is due before a hold begins still happens, and the clock
  // goes on from where it stood.
  void HoldGame(bool held, uint32_t now);
  void BeginModal(uint32_t now);
  void EndModal(uint32_t now);
  bool GameHeld() const { return heldByShell_ || modalDepth_ > 0; }

  // --- the idle time-out -------------------------------------------------------------------
  // Stops the time-out if it runs and starts it anew.
  void RestartIdleTimer();
  void StopIdleTimer();
  bool IdleTimerRunning() const { return idleRunning_; }
  // The interval of the next RestartIdleTimer; 0 restores kIdleTimeoutMs.
  void SetIdleInterval(uint32_t milliseconds);

  // --- the refusal beep --------------------------------------------------------------------
  // Replaces what a beep does; nullptr makes beeps silent.
  void SetBeepSink(BeepSink sink) { beepSink_ = sink; }
  void Beep() const;

  // --- sounds and scores -------------------------------------------------------------------
  // What plays the sound of an event (only while soundOn); nullptr: none.
  void SetSoundSink(SoundSink sink) { soundSink_ = sink; }
  // What keeps the scores after a game has counted; nullptr: nothing.
  void SetScoresSink(ScoresSink sink) { scoresSink_ = sink; }
  // Sets the scores to zero and hands them to the scores sink.
  void ResetScores();

  // --- the game flow -----------------------------------------------------------------------
  // Sets the game aside and starts the next one, with its first engine request.
  void NewGame();
  // Whether a disc may start falling in `column` from `startHeight`.
  bool CanDrop(int column, double startHeight, bool byComputer) const;
  // Starts a disc falling; false, and nothing changed, when CanDrop refuses or it is not the
  // person's turn.
  bool DropDisc(int column, double startHeight, bool byComputer);
  // DropDisc from the top of the window, as a key and the computer drop.
  bool DropFromTop(int column, bool byComputer) {
    return DropDisc(column, geometry.topStart, byComputer);
  }
  // Lets every disc of the board fall out; the next game starts when they are gone.
  void ClearBoard();
  // The computer moves for the side to move (or, after the end of a game, clears the board).
  void ComputerMoveNow();
  // The computer plays both sides.
  void StartDemo();
  // Leaves the demonstration: back to playing against the computer, on a cleared board.
  void EndDemo();
  // Replaces the game by the moves of `text` (up to its first character outside 1..7); the
  // person then plays the side to move.
  void LoadMoveString(std::string_view text);
  // Takes back the newest falling disc, or else the last move; during the clearing brings the
  // finished game back. Beeps when there is nothing to take back.
  bool UndoCommand();
  // Plays the next move of the redo line; beeps, and nothing changes, when there is none.
  bool RedoCommand();
  // F2: VersusComputer -> TwoPlayers -> VersusComputer; from Demo back to VersusComputer.
  void CyclePlayMode();
  // Shows or hides the engine's column values, starting an evaluation when none runs.
  void ToggleHints();

  // --- the engine --------------------------------------------------------------------------
  // Asks the engine about the record's position; the request becomes the current one.
  void StartEngineRequest(RequestKind kind);
  // Stops the engine's search; no answer of an earlier request is wanted any more.
  void CancelRequests();
  // An answer arrived (main thread): played when it answers the current request, kept while
  // the game is held.
  void EngineAnswered(const EngineAnswer& answer);
  const CurrentRequest& Request() const { return request_; }

  // --- the column cursor and whose turn it is ----------------------------------------------
  // The column a key drop goes to: moved by the arrow keys and the pointer, shown as a preview
  // disc while a person is to move. It skips no column; a full one is shown as full.
  int CursorColumn() const { return cursor_; }
  void SetCursor(int column);
  void MoveCursor(int steps);
  // Whether a person may drop a disc now: not in the demonstration, the game on, and in
  // VersusComputer the person's colour to move with the computer not asked for a move.
  bool PersonToMove() const;
  // Whether a move of the computer is asked for and not yet falling.
  bool ComputerThinking() const;
  // Why a person's disc in `column` would be refused, in a few words; empty where the reason
  // is plain to see (the demonstration, the board clearing) or when nothing refuses it.
  std::string DropRefusal(int column) const;

  // --- the hint -------------------------------------------------------------------------
  // H: asks the engine, at full strength, for the column it would play for the person; the
  // answer marks that column for kHintMarkMs without playing it. Refused, with a beep and a
  // note, when it is not the person's turn or no engine is loaded.
  bool AskForHint();
  // The column the hint marks now; -1 when none (also once the position has changed).
  int HintColumn() const;

  // --- the note on the status line ---------------------------------------------------------
  // A few words shown instead of the status line for kNoteMs of the game's time: why a command
  // was refused, or what it could not do.
  void ShowNote(std::string text);
  // The note while it is shown; empty otherwise.
  const std::string& Note() const;

  // --- the review ---------------------------------------------------------------------------
  // The game reviewed while the review is active. The game itself stands still meanwhile (held,
  // as behind a dialog): nothing of it changes, and the engine's answers to it are kept.
  GameReview review;
  // Reviews the game on the board, or the last one set aside when the board is empty; false,
  // and nothing changed, when there is no move to review.
  bool EnterReview();
  // Ends the review and its analysis; the game goes on exactly where it stood.
  void LeaveReview();
  bool InReview() const { return review.Active(); }
  // A review request answered (main thread).
  void ReviewAnswered(const ReviewAnswer& answer);
  // Whether values of the reviewed game are still being asked for.
  bool ReviewAnalysisRunning() const { return reviewShared_->currentRequest.load() != 0; }
  // The analysis gave up (no engine, or it refused the positions).
  bool ReviewAnalysisFailed() const { return reviewFailed_; }

  // How many discs have entered the record by landing since the program started.
  uint64_t DiscsLanded() const { return discsLanded_; }

  // --- what drawing reads ------------------------------------------------------------------
  // The colour the computer is thinking for, once its move request has run for
  // kThinkingMarkDelayMs; 0 when the mark is not shown.
  uint32_t ThinkingMarkPlayer() const;
  // When the running move request began, in the game's time.
  uint32_t ThinkingSince() const { return thinkingSince_; }
  // Whether a winning line shows black now.
  bool BlinkOn() const;

 private:
  bool DiscsFalling() const { return !pendingDrops.empty(); }
  void LandDiscs();
  void DiscLanded(PendingDrop& drop);
  void AfterLanding(bool byComputer);
  void Housekeeping();
  void SetHolds(bool heldByShell, int modalDepth, uint32_t now);
  void ReleaseHold();
  void AskComputerToMove();
  void EvaluateIfHintsShown();
  void EvaluateForThePerson();
  int ComputerColumn(int engineColumn);
  void PlayAnswer(const EngineAnswer& answer);
  void MarkHint(int column);
  void NoteResultOnTheBoard(uint32_t personSide);
  uint32_t MillisecondsToNextBlink() const;
  void AskForNextReviewValues();
  uint32_t ThinkingMarkDueIn() const;

  uint64_t discsLanded_ = 0;
  int cursor_ = 3;
  std::string note_;
  uint32_t noteUntil_ = 0;
  bool noteShown_ = false;
  int hintColumn_ = -1;
  uint32_t hintUntil_ = 0;
  uint32_t hintPosition_ = 0;
  bool hintShown_ = false;
  uint32_t now_ = 0;         // the game's time
  uint32_t wall_ = 0;        // the shell's tick count at the last Advance
  uint32_t stoodStill_ = 0;  // shell milliseconds during which the game was held
  bool heldByShell_ = false;
  int modalDepth_ = 0;
  bool idleWasRunning_ = false;  // when the hold began
  std::vector<EngineAnswer> keptAnswers_;

  bool idleRunning_ = false;
  uint32_t idleDue_ = 0;
  uint32_t idleInterval_ = kIdleTimeoutMs;

  BeepSink beepSink_ = nullptr;
  SoundSink soundSink_ = nullptr;
  ScoresSink scoresSink_ = nullptr;
  CurrentRequest request_;
  uint32_t lastSerial_ = 0;
  uint32_t thinkingSince_ = 0;
  uint32_t thinkingPlayer_ = 0;
  bool markShown_ = false;
  bool blinkShown_ = false;
  std::mt19937 random_{std::random_device{}()};

  // The review's requests: their own serials and value target, apart from the game's.
  std::shared_ptr<WorkerShared> reviewShared_ = std::make_shared<WorkerShared>();
  uint32_t reviewSerial_ = 0;
  int reviewFailures_ = 0;
  bool reviewFailed_ = false;
  std::optional<RequestKind> interruptedEvaluation_;
};

}  // namespace tavik
