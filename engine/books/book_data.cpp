// The book files, assembled into the library's read-only data, and their directories.
// The build passes the file paths as ZENTU_RESULT_BOOK_FILE, ZENTU_MOVE_BOOK_FILE,
// ZENTU_EVEN_MOVE_BOOK_FILE and ZENTU_SCORE_BOOK_FILE and rebuilds this file whenever a book
// changes.
#include <cstdint>

#include "engine/books/book_lookup.h"
#include "engine/books/score_book.h"

// clang-format off
#define ZENTU_EMBED_BOOK(name, file)          \
  ".pushsection .rodata." #name ",\"a\"\n"    \
  ".balign 16\n"                              \
  ".globl " #name "Data\n"                    \
  ".hidden " #name "Data\n"                   \
  #name "Data:\n"                             \
  ".incbin \"" file "\"\n"                    \
  ".globl " #name "End\n"                     \
  ".hidden " #name "End\n"                    \
  #name "End:\n"                              \
  ".popsection\n"

asm(ZENTU_EMBED_BOOK(ZentuResultBook, ZENTU_RESULT_BOOK_FILE)
    ZENTU_EMBED_BOOK(ZentuMoveBook, ZENTU_MOVE_BOOK_FILE)
    ZENTU_EMBED_BOOK(ZentuEvenMoveBook, ZENTU_EVEN_MOVE_BOOK_FILE)
    ZENTU_EMBED_BOOK(ZentuScoreBook, ZENTU_SCORE_BOOK_FILE));
// clang-format on

extern "C" {
extern const uint8_t ZentuResultBookData[], ZentuResultBookEnd[];
extern const uint8_t ZentuMoveBookData[], ZentuMoveBookEnd[];
extern const uint8_t ZentuEvenMoveBookData[], ZentuEvenMoveBookEnd[];
extern const uint8_t ZentuScoreBookData[], ZentuScoreBookEnd[];
}

namespace zentu {

const TBook ResultBook =
    MakeBookDirectory(ZentuResultBookData, size_t(ZentuResultBookEnd - ZentuResultBookData));
const TBook MoveBook =
    MakeBookDirectory(ZentuMoveBookData, size_t(ZentuMoveBookEnd - ZentuMoveBookData));
const TBook EvenMoveBook =
    MakeBookDirectory(ZentuEvenMoveBookData, size_t(ZentuEvenMoveBookEnd - ZentuEvenMoveBookData));
const TScoreBook ScoreBook =
    MakeScoreBookDirectory(ZentuScoreBookData, size_t(ZentuScoreBookEnd - ZentuScoreBookData));

}  // namespace zentu
