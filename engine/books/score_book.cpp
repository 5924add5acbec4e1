// Lookup in the score book and the directory over a score book file.
#include "engine/books/score_book.h"

#include <algorithm>
#include <cstring>

#include "engine/position/book_key.h"

namespace zentu {

namespace {

// Null selects ScoreBook. The pointer is not owned and has no synchronization, so it must not
// change while another thread looks up scores.
const TScoreBook* Replacement = nullptr;

}  // namespace

const TScoreBook& EngineScoreBook() {
  return Replacement != nullptr ? *Replacement : ScoreBook;
}

void UseScoreBook(const TScoreBook* book) {
  Replacement = book;
}

uint64_t ScoreBookKey(uint64_t first, uint64_t second) {
  // A position and its mirror image get the same key, so LookupScore needs one search and no
  // mirror retry.
  return std::min(BookKey(first, second), BookKey(MirrorBoard(first), MirrorBoard(second)));
}

std::optional<int32_t> LookupScore(const TScoreBook& book, uint64_t first, uint64_t second,
                                   int32_t ply) {
  if (ply < 0 || ply >= kBookPlies || book[ply].count <= 0) return std::nullopt;
  const uint64_t key = ScoreBookKey(first, second);
  const TScoreRecord* begin = book[ply].records;
  const TScoreRecord* end = begin + book[ply].count;
  // The first record whose key is not below the position's.
  const TScoreRecord* found = std::lower_bound(
      begin, end, key,
      [](TScoreRecord record, uint64_t wanted) { return ScoreRecordKey(record) < wanted; });
  // lower_bound may stop at a larger key or at the end, so equality must be confirmed. The score
  // byte plays no part: key 5 with score -3 is stored as 5 * 256 + 253 = 1533, which shifts back
  // to key 5 and sign-extends to -3.
  if (found == end || ScoreRecordKey(*found) != key) return std::nullopt;
  return ScoreRecordScore(*found);
}

TScoreBook MakeScoreBookDirectory(const uint8_t* data, size_t size) {
  TScoreBook book{};
  // Lookups read the records in place as 64-bit words, so their start must be suitably aligned as
  // well as the header being complete.
  if (size < kScoreBookHeaderBytes ||
      std::memcmp(data, kScoreBookMagic, sizeof(kScoreBookMagic)) != 0 ||
      reinterpret_cast<uintptr_t>(data + kScoreBookHeaderBytes) % alignof(TScoreRecord) != 0) {
    return book;
  }
  int32_t counts[kBookPlies];
  std::memcpy(counts, data + sizeof(kScoreBookMagic), sizeof(counts));
  size_t expected = kScoreBookHeaderBytes;
  for (int32_t count : counts) {
    if (count < 0) return book;
    expected += size_t(count) * sizeof(TScoreRecord);
  }
  // Any missing or surplus byte yields the empty book, which keeps every ply's range inside the
  // data.
  if (expected != size) return book;
  const auto* records = reinterpret_cast<const TScoreRecord*>(data + kScoreBookHeaderBytes);
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    if (counts[ply] > 0) book[ply] = {records, counts[ply]};
    // The running pointer turns the counts into consecutive ranges, so plies must be visited in
    // file order.
    records += counts[ply];
  }
  return book;
}

}  // namespace zentu
