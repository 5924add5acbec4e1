// Opening-book lookup: finding a position, or its mirror image, in one of the three books.
//
// A book is a directory of 42 entries, one per ply (stones on the board): the address of the
// ply's first record (null when it has none) and the record count. The directories of the three
// books are built once when the library loads and point straight into the book data that is
// assembled into the library; nothing is copied.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/books/book_format.h"
#include "engine/position/cells.h"

namespace zentu {

struct __attribute__((packed)) TBookEntry {
  const TBookRecord* records;
  int32_t count;
};
static_assert(sizeof(TBookEntry) == 12);

using TBook = std::array<TBookEntry, kBookPlies>;
using TBookData = std::array<uint8_t, 4>;

// The mover's winning, losing and drawing columns of many positions.
extern const TBook ResultBook;
// Recommended answers.
extern const TBook MoveBook;
// Further recommended answers for even plies.
extern const TBook EvenMoveBook;

// The record of exactly this position (not its mirror image), or null.
const TBookRecord* FindRecord(const TBook& book, uint64_t first, uint64_t second, int32_t ply);

// The data of the position, or of its mirror image with every column set mirrored back.
std::optional<TBookData> LookupBook(const TBook& book, uint64_t first, uint64_t second,
                                    int32_t ply);

// The recommended columns of a move book; empty when the position is not in it.
TColumnSet LookupAnswer(const TBook& book, uint64_t first, uint64_t second, int32_t ply);

// The result book's sets for the mover; false (sets untouched) when the position is not in it.
bool LookupResult(uint64_t first, uint64_t second, int32_t ply, TColumnSet& win, TColumnSet& lose,
                  TColumnSet& draw);

// The engine's book answer: MoveBook alone for an odd ply, MoveBook and EvenMoveBook together
// for an even ply.
TColumnSet BookAnswer(uint64_t first, uint64_t second, int32_t ply);

// Column c goes to column 8 - c; bit 0 is dropped.
TColumnSet MirrorColumnSet(TColumnSet set);

// A directory over the contents of a book file; an empty book when the data is empty or not a
// well-formed book.
TBook MakeBookDirectory(const uint8_t* data, size_t size);

}  // namespace zentu
