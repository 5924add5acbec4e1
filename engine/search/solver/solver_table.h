// The solver's transposition table: score bounds and the best move of positions keyed by their
// 49-bit solver key, in buckets of one cache line (the entries of the costliest subtrees are kept,
// the cheapest one is replaced). Several solvers on different threads may share one table: every
// entry is a single atomic word that carries its own key check, so a race can lose an entry but
// never mix up two.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace solver {

struct ScoreBounds {
  int lower;
  int upper;
};

// Bounds and the column (0-based, -1 when none is known) that last proved them.
struct TableEntry {
  ScoreBounds bounds;
  int move;
};

class TranspositionTable {
 public:
  static constexpr int kBucketEntries = 4;
  static constexpr size_t kBucketBytes = kBucketEntries * sizeof(uint64_t);

  // 2^bucketBits buckets of kBucketBytes; bucketBits from 17 to 40. The memory is mapped lazily:
  // pages cost nothing until a search first writes to them.
  explicit TranspositionTable(int bucketBits);
  ~TranspositionTable();
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  // The most buckets that fit in the given size (at least 2^17).
  static int BucketBitsForMebibytes(size_t mebibytes);
  size_t Bytes() const { return bucketCount_ * kBucketBytes; }

  // Bounds known for the key, or {minimum, maximum} when it is not stored.
  ScoreBounds Probe(uint64_t key, int minimum, int maximum) const;
  // The same with the move that proved them.
  TableEntry ProbeEntry(uint64_t key, int minimum, int maximum) const;
  // Records bounds learnt by a search that visited about 2^work nodes, and the move that proved
  // them (-1: none; a stored move is then kept).
  void Store(uint64_t key, int lower, int upper, int work, int move = -1);
  // Asks the processor to fetch the key's bucket ahead of a Probe or Store.
  void Prefetch(uint64_t key) const;
  // Forgets everything; not to be called while another thread searches.
  void Clear();

 private:
  static constexpr int kKeyBits = 49;
  static constexpr uint64_t kKeyMask = (uint64_t{1} << kKeyBits) - 1;
  static constexpr int kScoreBias = 64;

  // Entry layout: check in bits 0-31, lower bound + bias in 32-39, upper bound + bias in 40-47,
  // work in 48-55, move + 1 in 56-59. A zero entry is empty (a stored bound is never -64).
  static constexpr uint64_t Pack(uint64_t check, int lower, int upper, int work, int move) {
    return check | uint64_t(lower + kScoreBias) << 32 | uint64_t(upper + kScoreBias) << 40 |
           uint64_t(work) << 48 | uint64_t(move + 1) << 56;
  }
  static constexpr uint32_t CheckOf(uint64_t entry) { return uint32_t(entry); }
  static constexpr int LowerOf(uint64_t entry) { return int((entry >> 32) & 0xFF) - kScoreBias; }
  static constexpr int UpperOf(uint64_t entry) { return int((entry >> 40) & 0xFF) - kScoreBias; }
  static constexpr int WorkOf(uint64_t entry) { return int((entry >> 48) & 0xFF); }
  static constexpr int MoveOf(uint64_t entry) { return int((entry >> 56) & 0xF) - 1; }

  // Xor-shifts and odd multipliers are each invertible modulo 2^49, so distinct keys stay
  // distinct: the high bits choose the bucket and the low bits stay in the entry as its check.
  static constexpr uint64_t Scramble(uint64_t key) {
    key ^= key >> 23;
    key = (key * 0x9E3779B97F4A7C15ull) & kKeyMask;
    key ^= key >> 26;
    key = (key * 0xC2B2AE3D27D4EB4Full) & kKeyMask;
    key ^= key >> 21;
    return key;
  }
  uint64_t* BucketOf(uint64_t scrambled) const {
    return entries_ + (scrambled >> checkBits_) * kBucketEntries;
  }
  uint32_t CheckFor(uint64_t scrambled) const {
    return uint32_t(scrambled & ((uint64_t{1} << checkBits_) - 1));
  }
  static uint64_t Load(uint64_t& slot) {
    return std::atomic_ref<uint64_t>(slot).load(std::memory_order_relaxed);
  }
  static void Save(uint64_t& slot, uint64_t entry) {
    std::atomic_ref<uint64_t>(slot).store(entry, std::memory_order_relaxed);
  }

  uint64_t* entries_ = nullptr;
  size_t bucketCount_ = 0;
  int checkBits_ = 0;
};

inline TableEntry TranspositionTable::ProbeEntry(uint64_t key, int minimum, int maximum) const {
  const uint64_t scrambled = Scramble(key);
  uint64_t* bucket = BucketOf(scrambled);
  const uint32_t check = CheckFor(scrambled);
  for (int i = 0; i < kBucketEntries; ++i) {
    const uint64_t entry = Load(bucket[i]);
    if (entry != 0 && CheckOf(entry) == check) {
      return {{LowerOf(entry), UpperOf(entry)}, MoveOf(entry)};
    }
  }
  return {{minimum, maximum}, -1};
}

inline ScoreBounds TranspositionTable::Probe(uint64_t key, int minimum, int maximum) const {
  return ProbeEntry(key, minimum, maximum).bounds;
}

inline void TranspositionTable::Store(uint64_t key, int lower, int upper, int work, int move) {
  const uint64_t scrambled = Scramble(key);
  uint64_t* bucket = BucketOf(scrambled);
  const uint32_t check = CheckFor(scrambled);
  work = std::clamp(work, 0, 255);
  int victim = 0;
  int victimWork = 256;
  for (int i = 0; i < kBucketEntries; ++i) {
    const uint64_t entry = Load(bucket[i]);
    if (entry != 0 && CheckOf(entry) == check) {
      // Both old and new bounds are proven, so keep the tighter of each.
      Save(bucket[i], Pack(check, std::max(lower, LowerOf(entry)), std::min(upper, UpperOf(entry)),
                           std::max(work, WorkOf(entry)), move >= 0 ? move : MoveOf(entry)));
      return;
    }
    const int entryWork = entry == 0 ? -1 : WorkOf(entry);
    if (entryWork < victimWork) {
      victim = i;
      victimWork = entryWork;
    }
  }
  Save(bucket[victim], Pack(check, lower, upper, work, move));
}

inline void TranspositionTable::Prefetch(uint64_t key) const {
  __builtin_prefetch(BucketOf(Scramble(key)));
}

}  // namespace solver
