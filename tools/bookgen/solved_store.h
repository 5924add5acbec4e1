// The checkpoint of solved positions: what the generator knows about each canonical position
// (its value, its exact score, its book answer), read from and appended to plain text logs.
//
// One line per fact: the book key in 14 hex digits, the value for the mover (-1, 0, 1), the exact
// score or ".", the answer column (1 to 7) or ".", and optionally the CPU seconds and the nodes
// the solve took. Several lines about one key are merged; contradicting lines are an error.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace bookgen {

struct SolvedFact {
  static constexpr int8_t kUnknownValue = 2;
  static constexpr int8_t kUnknownScore = 127;

  int8_t value = kUnknownValue;
  int8_t score = kUnknownScore;
  int8_t answer = 0;  // column 1 to 7, 0 when unknown
  float seconds = 0;  // CPU time spent solving, 0 for facts learnt on the way
  uint64_t nodes = 0;

  bool HasValue() const { return value != kUnknownValue; }
  bool HasScore() const { return score != kUnknownScore; }
};

std::string FormatFact(uint64_t key, const SolvedFact& fact, bool withCost);
// False for a line that is not a fact.
bool ParseFact(const std::string& line, uint64_t& key, SolvedFact& fact);

class SolvedStore {
 public:
  // Merges a fact; false (store unchanged, `error` set) when it contradicts what is known.
  bool Add(uint64_t key, const SolvedFact& fact, std::string& error);
  const SolvedFact* Find(uint64_t key) const;
  size_t Size() const { return facts_.size(); }
  const std::unordered_map<uint64_t, SolvedFact>& Facts() const { return facts_; }

  // Reads a log, plain or gzip-compressed; a last line cut short by an interrupted write is
  // skipped. False with `error` for a missing file, a malformed line or a contradiction.
  bool Load(const std::string& path, std::string& error);
  // Loads every *.log and *.gz file of a folder (a missing folder is an empty checkpoint); other
  // files, such as notes beside a checkpoint, are left alone.
  bool LoadFolder(const std::string& folder, std::string& error);
  // Writes every fact sorted by key, without costs, through a temporary file and a rename so
  // that a failed write leaves the old file in place; gzip-compressed when the name ends in .gz.
  bool Save(const std::string& path, std::string& error) const;

 private:
  std::unordered_map<uint64_t, SolvedFact> facts_;
};

}  // namespace bookgen
