// Fuzzes pasting: arbitrary clipboard text (SDL's own clipboard under the dummy video driver)
// over a game chosen by the input. A pure move string must replace the game with what the
// referee plays from it, any other text must change nothing, and undo must bring back the game
// that was on the board before the paste.
//
// Input: byte 0 the play mode, byte 1 how many moves of a fixed game are on the board, the
// rest the clipboard's text (up to the first zero byte).
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/clipboard.h"
#include "model/game.h"
#include "model/game_record.h"
#include "record_check.h"
#include "reference_game.h"
#include "shell/app_state.h"

namespace {

// The game on the board before the paste is a prefix of this one (a four ends it early).
constexpr std::string_view kEarlierGame = "4444443333335555552221";

[[noreturn]] void Fault(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "paste_fuzzer: %s; clipboard \"%s\"\n", what.c_str(), text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "paste_fuzzer: %s\n", SDL_GetError());
    std::exit(1);
  }
  tavik::game.SetBeepSink([] {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  tavik::game.Reset();
  tavik::game.pendingDrops.clear();
  tavik::game.gameRecord.mode = data[0] % 3;
  tavik::game.gameRecord.ReplayMoveString(
      kEarlierGame.substr(0, data[1] % (kEarlierGame.size() + 1)));
  const std::string earlier = tavik::game.gameRecord.moves;

  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  text.resize(std::char_traits<char>::length(text.c_str()));
  if (SDL_SetClipboardText(text.c_str()) != 0) Fault("SDL refused the text", text);
  tavik::PasteMoveString();

  const tavik::GameRecord& r = tavik::game.gameRecord;
  if (!tavik::IsMoveString(text)) {
    if (earlier != r.moves) Fault("a text that is no move string changed the game", text);
  } else {
    reliability::ReferenceGame reference;
    reference.PlayText(text, true);
    if (reference.moves() != r.moves) Fault(std::string("pasted as \"") + r.moves + "\"", text);
    if (r.mode == tavik::Demo) Fault("the demonstration goes on after a paste", text);
    const std::string problem = reliability::RecordProblem();
    if (!problem.empty()) Fault(problem, text);
    // Undo takes the pasted moves back one by one, then returns to the game before it.
    while (r.moveCount > 0) tavik::game.UndoCommand();
    if (!earlier.empty()) {
      tavik::game.UndoCommand();
      if (earlier != r.moves) Fault("undo after a paste did not return the earlier game", text);
    }
  }
  const std::string problem = reliability::RecordProblem();
  if (!problem.empty()) Fault(problem, text);
  return 0;
}
