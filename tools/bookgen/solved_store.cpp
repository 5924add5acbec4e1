// Reading, merging and writing the checkpoint of solved positions.
#include "solved_store.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "file_io.h"

namespace bookgen {

// Turns solved facts into text lines and back, and keeps them merged in memory by key. Load sends
// each parsed line through Add, which fills in unknown fields and refuses contradictions, so facts
// about one key may be spread over several lines and files. LoadFolder does this for a folder's
// logs in name order, and Save writes the merged result as one sorted file. Loading stops at the
// first error, and facts added before it stay in the store.
std::string FormatFact(uint64_t key, const SolvedFact& fact, bool withCost) {
  char line[128];
  char score[8] = ".";
  char answer[8] = ".";
  if (fact.HasScore()) std::snprintf(score, sizeof(score), "%d", fact.score);
  if (fact.answer != 0) std::snprintf(answer, sizeof(answer), "%d", fact.answer);
  // Key 26 with value 1, score 5 and no answer gives "0000000000001a 1 5 .". An unknown value
  // prints as 2, which ParseFact rejects, so a line meant to be read back needs a known value.
  int length =
      std::snprintf(line, sizeof(line), "%014" PRIx64 " %d %s %s", key, fact.value, score, answer);
  if (withCost && fact.seconds > 0) {
    std::snprintf(line + length, sizeof(line) - size_t(length), " %.3f %" PRIu64, fact.seconds,
                  fact.nodes);
  }
  return line;
}

// On false, key and fact may already be partly overwritten, so the caller must not use them.
bool ParseFact(const std::string& line, uint64_t& key, SolvedFact& fact) {
  std::istringstream fields(line);
  std::string keyText, valueText, scoreText, answerText;
  if (!(fields >> keyText >> valueText >> scoreText >> answerText)) return false;
  // Exactly 14 lowercase digits are required, which rejects a shortened key and keeps the number
  // within 56 bits, so strtoull cannot overflow.
  if (keyText.size() != 14 || keyText.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return false;
  }
  key = std::strtoull(keyText.c_str(), nullptr, 16);
  fact = SolvedFact{};
  if (valueText != "-1" && valueText != "0" && valueText != "1") return false;
  fact.value = int8_t(std::stoi(valueText));
  if (scoreText != ".") {
    char* end = nullptr;
    const long score = std::strtol(scoreText.c_str(), &end, 10);
    // The score must have the sign of the value: value 1 with score 0 or -3 is refused, and a draw
    // allows only score 0.
    if (*end != '\0' || score < -21 || score > 21 || (score > 0) != (fact.value > 0) ||
        (score < 0) != (fact.value < 0)) {
      return false;
    }
    fact.score = int8_t(score);
  }
  if (answerText != ".") {
    if (answerText.size() != 1 || answerText[0] < '1' || answerText[0] > '7') return false;
    fact.answer = int8_t(answerText[0] - '0');
  }
  double seconds = 0;
  uint64_t nodes = 0;
  // The cost counts only as a pair; with the seconds but no nodes, both stay 0.
  if (fields >> seconds >> nodes) {
    fact.seconds = float(seconds);
    fact.nodes = nodes;
  }
  return true;
}

bool SolvedStore::Add(uint64_t key, const SolvedFact& fact, std::string& error) {
  auto [it, fresh] = facts_.try_emplace(key, fact);
  if (fresh) return true;
  // Merging works on a copy, so a contradiction in the score or answer leaves the stored fact
  // untouched even when the value had already been merged.
  SolvedFact merged = it->second;
  // An unknown learnt field keeps what is known, and an unknown known field takes what is learnt.
  // Known value 1 without a score, merged with value 1 and score 5, becomes value 1 with score 5;
  // a learnt value of 0 would fail.
  const auto merge = [&](int8_t& known, int8_t learnt, int8_t unknown, const char* what) {
    if (learnt == unknown) return true;
    if (known != unknown && known != learnt) {
      error = std::string("contradicting ") + what + " for " + FormatFact(key, fact, false) +
              " (known: " + FormatFact(key, it->second, false) + ")";
      return false;
    }
    known = learnt;
    return true;
  };
  if (!merge(merged.value, fact.value, SolvedFact::kUnknownValue, "value") ||
      !merge(merged.score, fact.score, SolvedFact::kUnknownScore, "score") ||
      !merge(merged.answer, fact.answer, 0, "answer")) {
    return false;
  }
  // Costs add up over the merged facts: 1.5 and 2 seconds become 3.5.
  merged.seconds += fact.seconds;
  merged.nodes += fact.nodes;
  it->second = merged;
  return true;
}

const SolvedFact* SolvedStore::Find(uint64_t key) const {
  const auto it = facts_.find(key);
  return it == facts_.end() ? nullptr : &it->second;
}

bool SolvedStore::Load(const std::string& path, std::string& error) {
  std::string content;
  if (!ReadFileContent(path, content, error)) return false;
  std::istringstream in(content);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // An interrupted append leaves a last line without its newline: that fact is lost, also
    // when what is left of it still reads as one (a score cut short reads as another score).
    if (in.eof()) break;
    if (line.empty() || line[0] == '#') continue;
    uint64_t key;
    SolvedFact fact;
    if (!ParseFact(line, key, fact)) {
      error = path + ":" + std::to_string(lineNumber) + ": not a solved position: " + line;
      return false;
    }
    if (!Add(key, fact, error)) {
      error = path + ":" + std::to_string(lineNumber) + ": " + error;
      return false;
    }
  }
  return true;
}

bool SolvedStore::LoadFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  if (!fs::exists(folder, code)) return true;
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(folder, code)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".log" || extension == ".gz")) {
      paths.push_back(entry.path().string());
    }
  }
  // A folder that cannot be opened yields an empty iteration, so only the error code distinguishes
  // it from a folder without logs.
  if (code) {
    error = "cannot list " + folder + ": " + code.message();
    return false;
  }
  // Directory order is unspecified; sorting makes the same files report the same contradiction at
  // the same place.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    if (!Load(path, error)) return false;
  }
  return true;
}

bool SolvedStore::Save(const std::string& path, std::string& error) const {
  std::vector<std::pair<uint64_t, SolvedFact>> sorted(facts_.begin(), facts_.end());
  // The map has no stable order, so sorting by the unique key makes equal facts produce equal
  // text.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [key, fact] : sorted) text += FormatFact(key, fact, false) + '\n';
  return ReplaceFile(path, text, error, path.ends_with(".gz"));
}

}  // namespace bookgen
