// Fuzzes reading saved games: arbitrary file contents under a `.4gp` name (in either case) or
// another name go through ReadGameFile and the load command. The result must be exactly what
// the file format allows, a game read back must save and read again unchanged, and loading
// must leave a record that the referee agrees with.
//
// Input: byte 0 picks the file name, the rest is the file's content.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "files/game_dialogs.h"
#include "files/game_file.h"
#include "model/game.h"
#include "model/game_record.h"
#include "record_check.h"
#include "reference_game.h"
#include "shell/app_state.h"

namespace {

std::string folder;

[[noreturn]] void Fault(const std::string& what, std::string_view content) {
  std::fprintf(stderr, "game_file_fuzzer: %s for a file of %zu bytes\n", what.c_str(),
               content.size());
  std::abort();
}

// What a reader of the format must return for this content: one line of at most 42
// characters after the marker, its line end included, all of them 1..7.
std::optional<std::string> Expected(std::string_view content, bool marked) {
  if (marked) {
    if (content.empty() || content[0] != '2') return std::nullopt;
    content.remove_prefix(1);
  }
  std::string_view line = content.substr(0, 42);
  size_t end = line.find('\n');
  if (end != std::string_view::npos) line = line.substr(0, end + 1);
  if (line.empty()) return std::nullopt;
  for (char c : line) {
    if (c < '1' || c > '7') return std::nullopt;
  }
  return std::string(line);
}

bool WriteFile(const std::string& path, std::string_view content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/tavik-game-file-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  tavik::game.SetBeepSink([] {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static constexpr const char* kNames[] = {"game.4gp", "GAME.4GP", "game.txt", "game", ".4gp"};
  const std::string name = kNames[data[0] % 5];
  const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string path = folder + "/" + name;
  const bool marked = path.ends_with(".4gp") || path.ends_with(".4GP");
  if (!WriteFile(path, content)) Fault("cannot write the test file", content);

  const std::optional<std::string> read = tavik::ReadGameFile(path);
  const std::optional<std::string> expected = Expected(content, marked);
  if (read != expected) Fault("ReadGameFile read " + read.value_or("<nothing>"), content);

  tavik::game.Reset();
  tavik::game.pendingDrops.clear();
  const bool loaded = tavik::LoadGameFromPath(path);
  if (loaded != read.has_value()) Fault("the load command disagrees with the reader", content);
  if (loaded) {
    reliability::ReferenceGame reference;
    reference.PlayText(*read, true);
    if (reference.moves() != tavik::game.gameRecord.moves)
      Fault("loaded a different game", content);
    // Saved again and read back, the game is the same.
    const std::string copy = folder + "/copy.4gp";
    if (!tavik::WriteGameFile(copy, tavik::game.gameRecord.moves)) Fault("cannot save", content);
    if (tavik::ReadGameFile(copy) != std::string(tavik::game.gameRecord.moves)) {
      Fault("a saved game reads back differently", content);
    }
  } else if (tavik::game.gameRecord.moveCount != 0 ||
             !tavik::game.gameRecord.earlierGames.empty()) {
    Fault("a failed load changed the game", content);
  }
  const std::string problem = reliability::RecordProblem();
  if (!problem.empty()) Fault(problem, content);
  unlink(path.c_str());
  return 0;
}
