// The score book: the exact score of every position of the opening, for the player to move (22
// minus the stones the winner has played when the game ends; 0 a draw; negative a loss).
//
// A score book file is little-endian: the 8-byte magic "ZNTUSCOR", then 42 signed 32-bit record
// counts (plies 0 to 41), then the records of every ply in ply order. A record is one 64-bit
// word: the position's book key (of the one of the position and its mirror image with the smaller
// key) in the upper 56 bits and the score as a signed byte in the lowest 8, so that each ply's
// records, sorted by strictly ascending key, are sorted as words too. A zero-length file is an
// empty book.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/books/book_format.h"

namespace zentu {

inline constexpr char kScoreBookMagic[8] = {'Z', 'N', 'T', 'U', 'S', 'C', 'O', 'R'};
inline constexpr size_t kScoreBookHeaderBytes =
    sizeof(kScoreBookMagic) + kBookPlies * sizeof(int32_t);

using TScoreRecord = uint64_t;

constexpr TScoreRecord MakeScoreRecord(uint64_t key, int32_t score) {
  return key << 8 | uint8_t(int8_t(score));
}
constexpr uint64_t ScoreRecordKey(TScoreRecord record) {
  return record >> 8;
}
constexpr int32_t ScoreRecordScore(TScoreRecord record) {
  return int8_t(uint8_t(record & 0xFF));
}

struct TScorePly {
  const TScoreRecord* records = nullptr;
  int32_t count = 0;
};
using TScoreBook = std::array<TScorePly, kBookPlies>;

// Built once when the library loads, over the book data assembled into it.
extern const TScoreBook ScoreBook;

// The book the engine's lookups use: ScoreBook, unless another was put in its place.
const TScoreBook& EngineScoreBook();
// Puts book (which must outlive its use) in place of ScoreBook for the engine's lookups; null
// restores ScoreBook. For tools and tests that bring a book of their own; never while a request
// runs.
void UseScoreBook(const TScoreBook* book);

// The key the score book files a position under: the smaller of its own and its mirror image's.
uint64_t ScoreBookKey(uint64_t first, uint64_t second);

// The position's exact score for the mover, or none when the book does not hold it.
std::optional<int32_t> LookupScore(const TScoreBook& book, uint64_t first, uint64_t second,
                                   int32_t ply);
inline std::optional<int32_t> LookupScore(uint64_t first, uint64_t second, int32_t ply) {
  return LookupScore(EngineScoreBook(), first, second, ply);
}

// A directory over the contents of a score book file; an empty book when the data is empty or not
// a well-formed score book (wrong magic, counts that do not add up to the size, misaligned data).
TScoreBook MakeScoreBookDirectory(const uint8_t* data, size_t size);

}  // namespace zentu
