// The game's clock and what runs on it: landing discs, clearing finished games, the idle
// time-out, the thinking mark and the blink; and the hold that stops it all.
#include "model/game.h"

#include <algorithm>

#include "model/outcome.h"

namespace tavik {
namespace {

constexpr uint32_t kBlinkPhaseMs = 300;  // black for one phase, then coloured for two

bool BlinkActive(const GameRecord& r) {
  // A full board without a line of four does not blink.
  return !r.clearing && r.gameOver && (r.moveCount != kMaxMoves || r.won);
}

bool ClearsItself(const GameRecord& r) {
  return r.gameOver && !r.clearing && (r.mode == Demo || r.mode == VersusComputer);
}

}  // namespace

Game::Game() = default;

void Game::Reset() {
  CancelRequests();
  gameRecord.Initialise();
  pendingDrops.clear();
  humanSide = 0;
  heldByShell_ = false;
  modalDepth_ = 0;
  keptAnswers_.clear();
  idleRunning_ = false;
  idleInterval_ = kIdleTimeoutMs;
  now_ = wall_ = stoodStill_ = 0;
  gameRecord.ticks = 0;
  markShown_ = blinkShown_ = false;
  cursor_ = 3;
  note_.clear();
  noteShown_ = false;
  hintColumn_ = -1;
  hintShown_ = false;
}

void Game::Advance(uint32_t now) {
  wall_ = now;
  if (GameHeld()) return;
  now_ = now - stoodStill_;
  gameRecord.ticks = now_;
  LandDiscs();
  Housekeeping();
  if (idleRunning_ && static_cast<int32_t>(now_ - idleDue_) >= 0) {
    StopIdleTimer();
    // Idle at the start of a game the person has a colour in: the computer plays on.
    const GameRecord& r = gameRecord;
    if (r.mode == VersusComputer && r.moveCount < 2 &&
        static_cast<uint32_t>(r.currentPlayer) == humanSide) {
      StartDemo();
    }
  }
  // Falling discs and the pulsing thinking mark want every frame; the mark's going and the
  // blink's phase one more each.
  bool mark = ThinkingMarkPlayer() != 0;
  bool blink = BlinkOn();
  if (DiscsFalling() || mark || mark != markShown_ || blink != blinkShown_) redrawNeeded = true;
  markShown_ = mark;
  blinkShown_ = blink;
  // The note's going takes one frame more.
  bool note = !Note().empty();
  if (note != noteShown_) redrawNeeded = true;
  noteShown_ = note;
  bool hint = HintColumn() >= 0;
  if (hint != hintShown_) redrawNeeded = true;
  hintShown_ = hint;
}

void Game::LandDiscs() {
  GameRecord& r = gameRecord;
  // Indexed: a landing may mark later entries landed or start a request, but adds no disc.
  for (size_t i = 0; i < pendingDrops.size(); ++i) {
    PendingDrop& drop = pendingDrops[i];
    if (drop.landed || drop.column >= kColumns) {
      drop.landed = true;
      continue;
    }
    // A column that filled up meanwhile has no empty cell; the disc then stops at the top cell
    // and the record refuses it. While the board is cleared, discs leave through the bottom.
    double target =
        r.clearing ? 0.0
                   : geometry.cellTop[std::min<uint32_t>(r.columnHeights[drop.column], kRows - 1)];
    if (!reduceMotion && FallingDiscHeight(drop, now_) >= target) continue;
    drop.landed = true;
    if (!r.clearing && !r.gameOver) DiscLanded(drop);
  }
  std::erase_if(pendingDrops, [](const PendingDrop& drop) { return drop.landed; });
}

void Game::DiscLanded(PendingDrop& drop) {
  GameRecord& r = gameRecord;
  if (r.columnHeights[drop.column] >= kRows) return;
  if (!r.RecordMove(static_cast<int>(drop.column), drop.player)) return;
  ++discsLanded_;
  GameSound sound = GameSound::DiscLanded;
  if (r.gameOver) {
    r.humanWon = r.won && !drop.byComputer;
    // The game is decided: the discs still in the air stop and vanish.
    for (PendingDrop& other : pendingDrops) other.landed = true;
    // A game that ends on the board counts; the demonstration's games only sound as landings.
    if (r.mode != Demo) {
      Outcome outcome = GameOutcome(r);
      scores.Count(r.mode, outcome, currentLevel);
      if (scoresSink_) scoresSink_(scores);
      sound = SoundForOutcome(outcome);
    }
  }
  if (soundOn && soundSink_) soundSink_(sound);
  redrawNeeded = true;
  AfterLanding(drop.byComputer);
}

void Game::Housekeeping() {
  const GameRecord& r = gameRecord;
  if (r.clearing) {
    if (!DiscsFalling()) NewGame();
  } else if (ClearsItself(r) && now_ - r.gameOverTicks > kClearDelayMs) {
    ClearBoard();
  }
}

uint32_t Game::MillisecondsToNextChange() const {
  // The game's clock stands while it is held.
  if (GameHeld()) return kNothingDue;
  if (DiscsFalling() || ThinkingMarkPlayer() != 0) return 0;
  const GameRecord& r = gameRecord;
  uint32_t due = MillisecondsToNextBlink();
  if (ClearsItself(r)) {
    uint32_t elapsed = now_ - r.gameOverTicks;
    due = std::min(due, elapsed > kClearDelayMs ? 0 : kClearDelayMs + 1 - elapsed);
  }
  if (!Note().empty()) due = std::min(due, noteUntil_ - now_);
  if (HintColumn() >= 0) due = std::min(due, hintUntil_ - now_);
  uint32_t thinking = ThinkingMarkDueIn();
  if (thinking > 0) due = std::min(due, thinking);
  if (idleRunning_) {
    int32_t left = static_cast<int32_t>(idleDue_ - now_);
    due = std::min(due, left > 0 ? static_cast<uint32_t>(left) : 0u);
  }
  return due;
}

void Game::HoldGame(bool held, uint32_t now) {
  if (held != heldByShell_) SetHolds(held, modalDepth_, now);
}

void Game::BeginModal(uint32_t now) {
  SetHolds(heldByShell_, modalDepth_ + 1, now);
}

void Game::EndModal(uint32_t now) {
  if (modalDepth_ > 0) SetHolds(heldByShell_, modalDepth_ - 1, now);
}

void Game::SetHolds(bool heldByShell, int modalDepth, uint32_t now) {
  bool before = GameHeld();
  Advance(now);
  heldByShell_ = heldByShell;
  modalDepth_ = modalDepth;
  if (!before && GameHeld()) {
    idleWasRunning_ = idleRunning_;
    idleRunning_ = false;
  } else if (before && !GameHeld()) {
    ReleaseHold();
  }
}

void Game::ReleaseHold() {
  // The clock goes on from where it stood.
  stoodStill_ = wall_ - now_;
  redrawNeeded = true;  // discs that stood in the air fall on
  // The person was busy with the dialog: the idle time counts from its end.
  if (idleWasRunning_) RestartIdleTimer();
  idleWasRunning_ = false;
  std::vector<EngineAnswer> answers = std::move(keptAnswers_);
  keptAnswers_.clear();
  for (const EngineAnswer& answer : answers) PlayAnswer(answer);
}

void Game::RestartIdleTimer() {
  if (GameHeld()) {
    idleWasRunning_ = true;
    return;
  }
  idleRunning_ = true;
  idleDue_ = now_ + idleInterval_;
}

void Game::StopIdleTimer() {
  idleRunning_ = false;
  idleWasRunning_ = false;
}

void Game::SetIdleInterval(uint32_t milliseconds) {
  idleInterval_ = milliseconds != 0 ? milliseconds : kIdleTimeoutMs;
}

void Game::Beep() const {
  if (beepSink_) beepSink_();
}

void Game::ResetScores() {
  scores = {};
  if (scoresSink_) scoresSink_(scores);
  redrawNeeded = true;
}

uint32_t Game::ThinkingMarkPlayer() const {
  if (gameRecord.shared->runningMoveRequest.load() == 0) return 0;
  if (now_ - thinkingSince_ < kThinkingMarkDelayMs) return 0;
  return thinkingPlayer_;
}

uint32_t Game::ThinkingMarkDueIn() const {
  if (gameRecord.shared->runningMoveRequest.load() == 0) return 0;
  uint32_t elapsed = now_ - thinkingSince_;
  return elapsed >= kThinkingMarkDelayMs ? 0 : kThinkingMarkDelayMs - elapsed;
}

bool Game::BlinkOn() const {
  if (reduceMotion || !BlinkActive(gameRecord)) return false;
  return (now_ - gameRecord.gameOverTicks) / kBlinkPhaseMs % 3 == 0;
}

uint32_t Game::MillisecondsToNextBlink() const {
  if (reduceMotion || !BlinkActive(gameRecord)) return kNothingDue;
  uint32_t elapsed = now_ - gameRecord.gameOverTicks;
  uint32_t phase = elapsed / kBlinkPhaseMs;
  uint32_t next =
      phase % 3 == 0 ? (phase + 1) * kBlinkPhaseMs : (phase / 3 + 1) * 3 * kBlinkPhaseMs;
  return next - elapsed;
}

}  // namespace tavik
