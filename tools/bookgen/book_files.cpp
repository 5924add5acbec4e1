// Book files on disk.
#include "book_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

#include "replace_file.h"

namespace bookgen {

bool WriteBookFile(const std::string& path, const BookPlies& plies, std::string& error) {
  std::string bytes(zentu::kBookMagic, sizeof(zentu::kBookMagic));
  for (const auto& records : plies) {
    const int32_t count = int32_t(records.size());
    bytes.append(reinterpret_cast<const char*>(&count), sizeof(count));
  }
  for (const auto& records : plies) {
    bytes.append(reinterpret_cast<const char*>(records.data()),
                 records.size() * sizeof(zentu::TBookRecord));
  }
  return ReplaceFile(path, bytes, error);
}

RecordCounts CountRecords(const BookSet& books) {
  RecordCounts counts{};
  for (int32_t ply = 0; ply < zentu::kBookPlies; ++ply) {
    counts[ply] = {int64_t(books.result[ply].size()), int64_t(books.move[ply].size()),
                   int64_t(books.evenMove[ply].size())};
  }
  return counts;
}

void PrintRecordCounts(const RecordCounts& counts, std::ostream& out) {
  out << "ply  result    move  evenmove\n";
  int64_t totals[3] = {0, 0, 0};
  for (int32_t ply = 0; ply < zentu::kBookPlies; ++ply) {
    const auto& ply_counts = counts[ply];
    if (!ply_counts[0] && !ply_counts[1] && !ply_counts[2]) continue;
    char line[80];
    std::snprintf(line, sizeof(line), "%3d %7lld %7lld %9lld\n", ply,
                  static_cast<long long>(ply_counts[0]), static_cast<long long>(ply_counts[1]),
                  static_cast<long long>(ply_counts[2]));
    out << line;
    for (int i = 0; i < 3; ++i) totals[i] += ply_counts[i];
  }
  out << "all " << totals[0] << ' ' << totals[1] << ' ' << totals[2] << '\n';
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteBooks(const std::string& folder, const BookSet& books, std::string& error) {
  return WriteBookFile(folder + "/" + kResultBookFile, books.result, error) &&
         WriteBookFile(folder + "/" + kMoveBookFile, books.move, error) &&
         WriteBookFile(folder + "/" + kEvenMoveBookFile, books.evenMove, error);
}

}  // namespace bookgen
