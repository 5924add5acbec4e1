// The solver's transposition table: score bounds of positions keyed by their 49-bit solver key,
// in buckets of two entries (one kept for the costliest subtree, one always replaced). Several
// solvers on different threads may share one table: every entry is a single atomic word that
// carries its own key check, so a race can lose an entry but never mix up two.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace solver {

struct ScoreBounds {
  int lower;
  int upper;
};

class TranspositionTable {
 public:
  // 2^bucketBits buckets of 16 bytes; bucketBits from 17 to 40.
  explicit TranspositionTable(int bucketBits);
  ~TranspositionTable();
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  static int BucketBitsForMebibytes(size_t mebibytes);
  size_t Bytes() const { return bucketCount_ * sizeof(Bucket); }

  // Bounds known for the key, or {minimum, maximum} when it is not stored.
  ScoreBounds Probe(uint64_t key, int minimum, int maximum) const;
  // Records bounds learnt by a search that visited about 2^work nodes.
  void Store(uint64_t key, int lower, int upper, int work);
  void Clear();

 private:
  struct Bucket {
    std::atomic<uint64_t> entries[2];
  };

  uint64_t Scramble(uint64_t key) const;

  Bucket* buckets_ = nullptr;
  size_t bucketCount_ = 0;
  int checkBits_ = 0;
};

}  // namespace solver
