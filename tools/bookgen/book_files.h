// Writing and reading book files (the formats of engine/books/book_format.h and
// engine/books/score_book.h).
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "book_plan.h"

namespace bookgen {

inline constexpr const char* kResultBookFile = "result.book";
inline constexpr const char* kMoveBookFile = "move.book";
inline constexpr const char* kEvenMoveBookFile = "evenmove.book";
inline constexpr const char* kScoreBookFile = "score.book";

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Records per ply of the result, move, even-move and score books.
using RecordCounts = std::array<std::array<int64_t, 4>, zentu::kBookPlies>;
RecordCounts CountRecords(const BookSet& books);
void PrintRecordCounts(const RecordCounts& counts, std::ostream& out);

// Writes the four books into a folder as one set: a failed or interrupted write leaves the old
// set (or, once every new file is on disk, completes the new one on the next write).
bool WriteBooks(const std::string& folder, const BookSet& books, std::string& error);

}  // namespace bookgen
