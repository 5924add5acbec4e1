// The table's memory: one anonymous mapping, zero until written, on huge pages where the kernel
// grants them.
#include "engine/search/solver/solver_table.h"

#include <sys/mman.h>

#include <new>

namespace solver {

TranspositionTable::TranspositionTable(int bucketBits) {
  if (bucketBits < kKeyBits - 32 || bucketBits > 40) throw std::bad_alloc();
  bucketCount_ = size_t{1} << bucketBits;
  checkBits_ = kKeyBits - bucketBits;
  void* memory = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Huge pages matter here: nearly every probe misses the cache and would also miss the TLB.
  madvise(memory, Bytes(), MADV_HUGEPAGE);
  entries_ = static_cast<uint64_t*>(memory);
}

TranspositionTable::~TranspositionTable() {
  munmap(entries_, Bytes());
}

int TranspositionTable::BucketBitsForMebibytes(size_t mebibytes) {
  int bits = kKeyBits - 32;
  while (bits < 40 && (kBucketBytes << (bits + 1)) <= (mebibytes << 20)) ++bits;
  return bits;
}

void TranspositionTable::Clear() {
  // A private anonymous mapping reads as zero again after its pages are dropped.
  if (madvise(entries_, Bytes(), MADV_DONTNEED) != 0) {
    for (size_t i = 0; i < bucketCount_ * kBucketEntries; ++i) Save(entries_[i], 0);
  }
}

}  // namespace solver
