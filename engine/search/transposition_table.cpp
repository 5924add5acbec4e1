// Creating and destroying the transposition tables, and storing solved roots.
#include "engine/search/transposition_table.h"

#include <sys/mman.h>

#include <cstddef>

#include "engine/search/value_conventions.h"

namespace zentu {

uint32_t TranspositionMask = kTranspositionIndexMask;
std::array<TTransposition*, kTranspositionTableCount> TranspositionTables{};

namespace {
void* Mapping = nullptr;
size_t MappingBytes = 0;
}  // namespace

bool CreateTranspositionTables() {
  DestroyTranspositionTables();
  const size_t entriesPerTable = size_t{TranspositionMask} + 1;
  const size_t bytes = kTranspositionTableCount * entriesPerTable * sizeof(TTransposition);
  // Anonymous pages read as zero, which is exactly a never-written entry, and cost nothing until
  // a search first writes them.
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) return false;
  // Probes land anywhere in 408 MiB: huge pages spare most of the TLB misses. The cost is that
  // memory is committed in 2 MiB steps instead of 4 KiB ones.
  madvise(mapping, bytes, MADV_HUGEPAGE);
  Mapping = mapping;
  MappingBytes = bytes;
  auto* entries = static_cast<TTransposition*>(mapping);
  for (int32_t n = 0; n < kTranspositionTableCount; ++n) {
    TranspositionTables[n] = entries + n * entriesPerTable;
  }
  return true;
}

void DestroyTranspositionTables() {
  TranspositionTables.fill(nullptr);
  if (Mapping != nullptr) munmap(Mapping, MappingBytes);
  Mapping = nullptr;
  MappingBytes = 0;
}

bool TranspositionTablesExist() {
  return Mapping != nullptr;
}

void StoreOutcome(uint64_t key1, uint64_t key2, int32_t stones, int8_t depth, int32_t outcome) {
  const TStoredOutcome stored = StoredOutcome(outcome);
  WriteTransposition(TranspositionIndex(key1, key2), key1, key2, stones, depth, stored.kind,
                     stored.value);
}

void StoreSolvedPosition(uint64_t first, uint64_t second, int32_t moveCount, int32_t outcome) {
  const bool secondMoves = moveCount % 2 != 0;
  StoreOutcome(secondMoves ? second : first, secondMoves ? first : second, moveCount,
               static_cast<int8_t>(kMaxMoveCount - moveCount), outcome);
}

}  // namespace zentu
