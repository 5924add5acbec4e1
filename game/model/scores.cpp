// Counting scores and their text.
#include "model/scores.h"

#include <charconv>

#include "model/board.h"

namespace tavik {
namespace {

// Adds finished games to tallies and turns the tallies into lines of text and back. Writing and
// reading share these keys, and a key's place is the index into versus, so reordering them would
// move counts to another level. Writing has a fixed order, while reading takes the lines in
// whatever order they come and gives up the whole text at the first line it cannot read.
constexpr const char* kLevelKeys[kLevelCount] = {"perfect", "medium", "easy"};
constexpr const char* kTwoPlayersKey = "two-players";

std::string TallyText(const Tally& t) {
  return std::to_string(t.wins) + " " + std::to_string(t.draws) + " " + std::to_string(t.losses);
}

// Takes the number off the front of text, so that repeated calls read one number after another:
// "12 3" gives 12 and leaves " 3". A minus sign or a number too large for 32 bits fails.
bool ParseCount(std::string_view& text, uint32_t& count) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

bool ParseTally(std::string_view text, Tally& tally) {
  // The order must match TallyText. A failure at the second or third number leaves the tally
  // partly filled, which does no harm because ParseScores then drops all it has read.
  if (!ParseCount(text, tally.wins) || !ParseCount(text, tally.draws) ||
      !ParseCount(text, tally.losses)) {
    return false;
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  return text.empty();
}

}  // namespace

void Scores::Count(uint32_t mode, Outcome outcome, Level level) {
  if (mode == Demo) return;
  Tally& atLevel = mode == TwoPlayers ? twoPlayers : versus[static_cast<int>(level)];
  switch (outcome) {
    case Outcome::PersonWon:
      ++atLevel.wins;
      break;
    case Outcome::PersonLost:
      ++atLevel.losses;
      break;
    case Outcome::Draw:
      ++atLevel.draws;
      break;
    // Results by colour go to twoPlayers whatever the mode; that tally is seen from yellow's side,
    // so a win for red is a loss in it.
    case Outcome::YellowWon:
      ++twoPlayers.wins;
      break;
    case Outcome::RedWon:
      ++twoPlayers.losses;
      break;
    default:
      break;
  }
}

std::string ScoresText(const Scores& scores) {
  std::string text;
  for (int i = 0; i < kLevelCount; ++i) {
    text += std::string(kLevelKeys[i]) + "=" + TallyText(scores.versus[i]) + "\n";
  }
  return text + kTwoPlayersKey + "=" + TallyText(scores.twoPlayers) + "\n";
}

// Empty text gives scores of zero, not nullopt, and a key that does not occur keeps its zeros.
// When a key occurs twice, the later line wins.
std::optional<Scores> ParseScores(std::string_view text) {
  Scores scores;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline: then end is npos, substr has taken all that is left, and
    // the whole rest is removed so that the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line == "\r") continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = line.substr(0, equals);
    Tally* tally = key == kTwoPlayersKey ? &scores.twoPlayers : nullptr;
    for (int i = 0; i < kLevelCount; ++i) {
      if (key == kLevelKeys[i]) tally = &scores.versus[i];
    }
    if (!tally || !ParseTally(line.substr(equals + 1), *tally)) return std::nullopt;
  }
  return scores;
}

std::string VersusSummary(const Tally& t) {
  return "W " + std::to_string(t.wins) + " D " + std::to_string(t.draws) + " L " +
         std::to_string(t.losses);
}

std::string TwoPlayerSummary(const Tally& t) {
  return "Yellow " + std::to_string(t.wins) + " Red " + std::to_string(t.losses) + " Draws " +
         std::to_string(t.draws);
}

}  // namespace tavik
