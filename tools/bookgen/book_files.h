// Writing and reading book files (the format of engine/books/book_format.h).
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

// Writes through a temporary file and a rename: a failed write keeps the old book.
bool WriteBookFile(const std::string& path, const BookPlies& plies, std::string& error);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Records per ply of the result, move and even-move books.
using RecordCounts = std::array<std::array<int64_t, 3>, zentu::kBookPlies>;
RecordCounts CountRecords(const BookSet& books);
void PrintRecordCounts(const RecordCounts& counts, std::ostream& out);

// Writes the three books into a folder.
bool WriteBooks(const std::string& folder, const BookSet& books, std::string& error);

}  // namespace bookgen
