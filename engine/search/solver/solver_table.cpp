// Bucketed transposition table with full-key verification: the key is scrambled by a bijection of
// 49-bit numbers, the high bits choose the bucket and the low bits stay in the entry, so no two
// positions can ever be mistaken for each other.
#include "engine/search/solver/solver_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace solver {
namespace {

constexpr int kKeyBits = 49;
constexpr uint64_t kKeyMask = (uint64_t{1} << kKeyBits) - 1;
constexpr int kScoreBias = 64;

// Entry layout: check in bits 0-31, lower bound + bias in 32-39, upper bound + bias in 40-47,
// work in 48-55. A zero entry is empty (a stored bound is never -64).
constexpr uint64_t Pack(uint64_t check, int lower, int upper, int work) {
  return check | uint64_t(lower + kScoreBias) << 32 | uint64_t(upper + kScoreBias) << 40 |
         uint64_t(work) << 48;
}
constexpr uint32_t CheckOf(uint64_t entry) {
  return uint32_t(entry);
}
constexpr int LowerOf(uint64_t entry) {
  return int((entry >> 32) & 0xFF) - kScoreBias;
}
constexpr int UpperOf(uint64_t entry) {
  return int((entry >> 40) & 0xFF) - kScoreBias;
}
constexpr int WorkOf(uint64_t entry) {
  return int((entry >> 48) & 0xFF);
}

}  // namespace

TranspositionTable::TranspositionTable(int bucketBits) {
  if (bucketBits < kKeyBits - 32 || bucketBits > 40) throw std::bad_alloc();
  bucketCount_ = size_t{1} << bucketBits;
  checkBits_ = kKeyBits - bucketBits;
  const size_t bytes = Bytes();
  // Huge pages matter here: nearly every probe misses the cache and would also miss the TLB.
  void* memory = std::aligned_alloc(size_t{2} << 20, bytes);
  if (memory == nullptr) throw std::bad_alloc();
  madvise(memory, bytes, MADV_HUGEPAGE);
  buckets_ = static_cast<Bucket*>(memory);
  for (size_t i = 0; i < bucketCount_; ++i) new (&buckets_[i]) Bucket{};
}

TranspositionTable::~TranspositionTable() {
  std::free(buckets_);
}

int TranspositionTable::BucketBitsForMebibytes(size_t mebibytes) {
  int bits = kKeyBits - 32;
  while (bits < 40 && (size_t{16} << (bits + 1)) <= (mebibytes << 20)) ++bits;
  return bits;
}

void TranspositionTable::Clear() {
  for (size_t i = 0; i < bucketCount_; ++i) {
    for (auto& entry : buckets_[i].entries) entry.store(0, std::memory_order_relaxed);
  }
}

// Xor-shifts and odd multipliers are each invertible modulo 2^49, so distinct keys stay distinct.
uint64_t TranspositionTable::Scramble(uint64_t key) const {
  key ^= key >> 23;
  key = (key * 0x9E3779B97F4A7C15ull) & kKeyMask;
  key ^= key >> 26;
  key = (key * 0xC2B2AE3D27D4EB4Full) & kKeyMask;
  key ^= key >> 21;
  return key;
}

ScoreBounds TranspositionTable::Probe(uint64_t key, int minimum, int maximum) const {
  const uint64_t scrambled = Scramble(key);
  const Bucket& bucket = buckets_[scrambled >> checkBits_];
  const uint32_t check = uint32_t(scrambled & ((uint64_t{1} << checkBits_) - 1));
  for (const auto& slot : bucket.entries) {
    const uint64_t entry = slot.load(std::memory_order_relaxed);
    if (entry != 0 && CheckOf(entry) == check) return {LowerOf(entry), UpperOf(entry)};
  }
  return {minimum, maximum};
}

void TranspositionTable::Store(uint64_t key, int lower, int upper, int work) {
  const uint64_t scrambled = Scramble(key);
  Bucket& bucket = buckets_[scrambled >> checkBits_];
  const uint32_t check = uint32_t(scrambled & ((uint64_t{1} << checkBits_) - 1));
  work = std::clamp(work, 0, 255);
  for (auto& slot : bucket.entries) {
    const uint64_t entry = slot.load(std::memory_order_relaxed);
    if (entry != 0 && CheckOf(entry) == check) {
      // Both old and new bounds are proven, so keep the tighter of each.
      slot.store(Pack(check, std::max(lower, LowerOf(entry)), std::min(upper, UpperOf(entry)),
                      std::max(work, WorkOf(entry))),
                 std::memory_order_relaxed);
      return;
    }
  }
  const uint64_t fresh = Pack(check, lower, upper, work);
  const uint64_t kept = bucket.entries[0].load(std::memory_order_relaxed);
  if (work >= WorkOf(kept)) {
    bucket.entries[1].store(kept, std::memory_order_relaxed);
    bucket.entries[0].store(fresh, std::memory_order_relaxed);
  } else {
    bucket.entries[1].store(fresh, std::memory_order_relaxed);
  }
}

}  // namespace solver
