// Book files on disk.
#include "book_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

#include "file_io.h"

namespace bookgen {
namespace {

// The magic, the record count of every ply, then every ply's records.
template <typename Record>
std::string BookBytes(const char (&magic)[8],
                      const std::array<std::vector<Record>, zentu::kBookPlies>& plies) {
  // The length is passed explicitly, so all eight bytes are copied even if one is zero; building
  // from the pointer alone would stop at the first zero byte.
  std::string bytes(magic, sizeof(magic));
  for (const auto& records : plies) {
    // Each ply gets a count, zero for an empty one, so the records start at a fixed offset: 8
    // bytes of magic plus 4 for each of the kBookPlies counts. A reader finds a ply by summing the
    // counts before it.
    const int32_t count = int32_t(records.size());
    bytes.append(reinterpret_cast<const char*>(&count), sizeof(count));
  }
  for (const auto& records : plies) {
    // Records are copied as they lie in memory, so a change to the layout of Record changes the
    // file format too.
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
  }
  return bytes;
}

}  // namespace

// The order inside each row (result, move, even-move, score) is what PrintRecordCounts relies on
// for its columns.
RecordCounts CountRecords(const BookSet& books) {
  RecordCounts counts{};
  for (int32_t ply = 0; ply < zentu::kBookPlies; ++ply) {
    counts[ply] = {int64_t(books.result[ply].size()), int64_t(books.move[ply].size()),
                   int64_t(books.evenMove[ply].size()), int64_t(books.scores[ply].size())};
  }
  return counts;
}

void PrintRecordCounts(const RecordCounts& counts, std::ostream& out) {
  out << "ply  result    move  evenmove    score\n";
  int64_t totals[4] = {0, 0, 0, 0};
  for (int32_t ply = 0; ply < zentu::kBookPlies; ++ply) {
    const auto& plyCounts = counts[ply];
    // A ply without records in any of the four books gets no row; skipping it cannot change the
    // totals.
    if (!plyCounts[0] && !plyCounts[1] && !plyCounts[2] && !plyCounts[3]) continue;
    char line[80];
    std::snprintf(line, sizeof(line), "%3d %7lld %7lld %9lld %8lld\n", ply,
                  static_cast<long long>(plyCounts[0]), static_cast<long long>(plyCounts[1]),
                  static_cast<long long>(plyCounts[2]), static_cast<long long>(plyCounts[3]));
    out << line;
    for (int i = 0; i < 4; ++i) totals[i] += plyCounts[i];
  }
  out << "all " << totals[0] << ' ' << totals[1] << ' ' << totals[2] << ' ' << totals[3] << '\n';
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  // Stream-buffer iterators pass every byte through, whereas formatted extraction would drop bytes
  // that look like white space. The old contents of the vector are replaced, but only once the
  // file has opened.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// All four files are built in memory before ReplaceFileSet is called. The score book has its own
// record type and its own magic.
bool WriteBooks(const std::string& folder, const BookSet& books, std::string& error) {
  return ReplaceFileSet(folder,
                        {{kResultBookFile, BookBytes(zentu::kBookMagic, books.result)},
                         {kMoveBookFile, BookBytes(zentu::kBookMagic, books.move)},
                         {kEvenMoveBookFile, BookBytes(zentu::kBookMagic, books.evenMove)},
                         {kScoreBookFile, BookBytes(zentu::kScoreBookMagic, books.scores)}},
                        error);
}

}  // namespace bookgen
