// One soak run: the game's model plays demonstration games with the real engine through the
// game's own bridge, while undo, redo, copy, paste, cut and new games are mixed in at random.
// Every engine answer, every landed disc and every command is checked against the referee.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "bridge/engine_requests.h"

namespace reliability {

struct SoakOptions {
  int64_t games = 1000;         // finished demonstration games to play
  double minutes = 0;           // wall-clock limit; 0 for none
  uint64_t seed = 1;            // the mixed-in commands and pasted texts
  int64_t reportEvery = 100;    // finished games between two reports
  uint32_t clockSpeed = 10;     // the game's clock runs this much faster than the wall clock
  uint32_t stallMs = 5000;      // an engine that thinks longer is interrupted by a command
  double commandChance = 0.05;  // per landed disc
  int64_t maxFailures = 10;
};

struct SoakTotals {
  int64_t gamesFinished = 0;
  int64_t firstWins = 0, secondWins = 0, draws = 0;
  int64_t discsLanded = 0;
  int64_t engineAnswers = 0;
  int64_t staleAnswers = 0;
  int64_t commands = 0;
  int64_t undos = 0, redos = 0, copies = 0, pastes = 0, cuts = 0, newGames = 0;
  int64_t stalls = 0;
  int64_t beeps = 0;
  uint32_t slowestAnswerMs = 0;
  int64_t failures = 0;
  double minutes = 0;
};

class SoakSession {
 public:
  explicit SoakSession(const SoakOptions& options);

  // Plays until the games are finished, the time is up or too many checks failed; `report`
  // is called every options.reportEvery finished games.
  SoakTotals Run(const std::function<void(const SoakTotals&)>& report);

 private:
  void PumpEvents();
  void CheckAnswer(int32_t code, const tavik::EngineAnswer* answer);
  void AfterLanding();
  void RunRandomCommand();
  void Resume();
  void Check(const std::string& where);
  void Fail(const std::string& what);
  bool Finished() const;
  std::string RandomClipboardText();
  uint32_t WallMs() const;

  SoakOptions options_;
  SoakTotals totals_;
  std::mt19937_64 random_;
  uint64_t startMs_ = 0;
  uint32_t lastProgressMs_ = 0;
  uint64_t landingsSeen_ = 0;  // discs that entered the record and were checked
};

}  // namespace reliability
