// Fuzzes the game's command line: arbitrary bytes as the move string of the first game. Two
// people then play from what the referee makes of it (characters outside 1..7 skipped, moves
// that do not fit left out), with no engine request and no idle timer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/game.h"
#include "model/game_record.h"
#include "record_check.h"
#include "reference_game.h"
#include "shell/app_state.h"
#include "shell/first_game.h"

namespace {

[[noreturn]] void Fault(const std::string& what, const std::string& argument) {
  std::fprintf(stderr, "first_game_fuzzer: %s; argument of %zu bytes \"%s\"\n", what.c_str(),
               argument.size(), argument.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An argument of the command line is a C string: it ends at the first zero byte.
  std::string argument(reinterpret_cast<const char*>(data), size);
  argument.resize(std::char_traits<char>::length(argument.c_str()));

  tavik::game.Reset();
  tavik::game.pendingDrops.clear();
  tavik::SetUpFirstGame(tavik::game, argument.c_str());

  const tavik::GameRecord& r = tavik::game.gameRecord;
  reliability::ReferenceGame reference;
  reference.PlayText(argument, false);
  if (reference.moves() != r.moves) Fault(std::string("set up \"") + r.moves + "\"", argument);
  if (r.mode != tavik::TwoPlayers) Fault("not a game between two people", argument);
  if (!r.earlierGames.empty() || !r.laterGames.empty()) Fault("games set aside", argument);
  if (tavik::game.IdleTimerRunning()) Fault("the idle timer runs", argument);
  const std::string problem = reliability::RecordProblem();
  if (!problem.empty()) Fault(problem, argument);
  return 0;
}
