// Binary search in one ply of a book, the mirror retry, and the directory over a book file.
#include "engine/books/book_lookup.h"

#include <cstring>

#include "engine/position/book_key.h"

namespace zentu {

// Mirroring twice gives back the same set for columns 1 to 7: columns 1 and 3 become 7 and 5,
// while the middle column 4 stays put.
TColumnSet MirrorColumnSet(TColumnSet set) {
  TColumnSet mirrored = 0;
  for (int32_t column = 1; column <= kColumnCount; ++column) {
    if (HasColumn(set, column)) mirrored |= ColumnBit(kColumnCount + 1 - column);
  }
  return mirrored;
}

const TBookRecord* FindRecord(const TBook& book, uint64_t first, uint64_t second, int32_t ply) {
  if (ply < 0 || ply >= kBookPlies) return nullptr;
  const TBookEntry entry = book[ply];
  // With at least one record guaranteed here, the do loop below can read its first midpoint
  // without a range check.
  if (entry.records == nullptr || entry.count <= 0) return nullptr;
  const int64_t key = static_cast<int64_t>(BookKey(first, second));
  // Records numbered 1 to count; the loop ends on a hit or when the range is empty.
  int32_t lo = 1;
  int32_t hi = entry.count;
  const TBookRecord* record;
  do {
    const int32_t mid = lo + (hi - lo) / 2;
    record = &entry.records[mid - 1];
    // Both keys lie below 2^56, so the signed difference cannot overflow. A hit also takes this
    // branch, but the loop condition then ends the search with record still on the match.
    if (key - record->key <= 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  } while (record->key != key && hi >= lo);
  return record->key == key ? record : nullptr;
}

std::optional<TBookData> LookupBook(const TBook& book, uint64_t first, uint64_t second,
                                    int32_t ply) {
  if (const TBookRecord* record = FindRecord(book, first, second, ply)) {
    return TBookData{record->data[0], record->data[1], record->data[2], record->data[3]};
  }
  // A position stored only as its mirror image is found by this second search; the direct record
  // wins if both exist.
  if (const TBookRecord* record = FindRecord(book, MirrorBoard(first), MirrorBoard(second), ply)) {
    TBookData data;
    // The stored columns belong to the mirrored board, so column 2 there is column 6 for the
    // caller.
    for (int i = 0; i < 4; ++i) data[i] = MirrorColumnSet(record->data[i]);
    return data;
  }
  return std::nullopt;
}

TColumnSet LookupAnswer(const TBook& book, uint64_t first, uint64_t second, int32_t ply) {
  const std::optional<TBookData> data = LookupBook(book, first, second, ply);
  // Zero can mean a missing position or a record whose answer byte is empty; the two look alike to
  // the caller.
  return data ? (*data)[kAnswerByte] : 0;
}

bool LookupResult(uint64_t first, uint64_t second, int32_t ply, TColumnSet& win, TColumnSet& lose,
                  TColumnSet& draw) {
  const std::optional<TBookData> data = LookupBook(ResultBook, first, second, ply);
  if (!data) return false;
  win = (*data)[kWinByte];
  lose = (*data)[kLoseByte];
  draw = (*data)[kDrawByte];
  return true;
}

TColumnSet BookAnswer(uint64_t first, uint64_t second, int32_t ply) {
  TColumnSet answer = LookupAnswer(MoveBook, first, second, ply);
  // Even plies take the union, so a miss in one book leaves the other's columns intact.
  if (ply % 2 == 0) answer |= LookupAnswer(EvenMoveBook, first, second, ply);
  return answer;
}

TBook MakeBookDirectory(const uint8_t* data, size_t size) {
  TBook book{};
  // The size test comes first, so memcmp and the header copy never read past short or empty data.
  if (size < kBookHeaderBytes || std::memcmp(data, kBookMagic, sizeof(kBookMagic)) != 0) {
    return book;
  }
  int32_t counts[kBookPlies];
  std::memcpy(counts, data + sizeof(kBookMagic), sizeof(counts));
  size_t expected = kBookHeaderBytes;
  for (int32_t count : counts) {
    // A negative count must be rejected before the cast to size_t would turn it into a huge
    // number.
    if (count < 0) return book;
    expected += size_t(count) * sizeof(TBookRecord);
  }
  // The size must match exactly: the header takes 8 + 42 * 4 = 176 bytes, so a book of two records
  // has 200. Key order is not checked here, though FindRecord depends on it.
  if (expected != size) return book;
  const auto* records = reinterpret_cast<const TBookRecord*>(data + kBookHeaderBytes);
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    if (counts[ply] > 0) book[ply] = {records, counts[ply]};
    // Each ply starts where the previous one ends; an empty ply advances nothing and keeps its
    // null entry.
    records += counts[ply];
  }
  return book;
}

}  // namespace zentu
