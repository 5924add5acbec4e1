// Book verification: structure in full, cross-checks between records, and re-solving a sample.
#include "book_verify.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "book_files.h"
#include "book_position.h"
#include "engine/books/book_lookup.h"
#include "engine/search/solver/solver.h"

namespace bookgen {
namespace {

using zentu::ColumnBit;
using zentu::HasColumn;
using zentu::kBookPlies;
using zentu::TColumnSet;

enum class BookKind { kResult, kMove, kEvenMove };

struct LoadedBook {
  const char* file;
  BookKind kind;
  std::vector<uint8_t> bytes;
  zentu::TBook directory{};
};

class Verifier {
 public:
  explicit Verifier(std::ostream& out) : out_(out) {}

  void Fault(const LoadedBook& book, int32_t ply, uint64_t key, const std::string& what) {
    if (faults_++ < kShownFaults) {
      char where[64];
      std::snprintf(where, sizeof(where), "ply %d key %014" PRIx64, ply, key);
      out_ << book.file << ": " << where << ": " << what << '\n';
    }
  }
  void Fault(const LoadedBook& book, const std::string& what) {
    if (faults_++ < kShownFaults) out_ << book.file << ": " << what << '\n';
  }
  int Faults() const { return faults_; }

 private:
  static constexpr int kShownFaults = 40;
  std::ostream& out_;
  int faults_ = 0;
};

// The header and the size; fills the directory when they are sound.
void CheckStructure(LoadedBook& book, Verifier& verifier) {
  const std::vector<uint8_t>& bytes = book.bytes;
  if (bytes.empty()) return;  // an empty book
  if (bytes.size() < zentu::kBookHeaderBytes ||
      std::memcmp(bytes.data(), zentu::kBookMagic, sizeof(zentu::kBookMagic)) != 0) {
    verifier.Fault(book, "not a book file (header)");
    return;
  }
  int32_t counts[kBookPlies];
  std::memcpy(counts, bytes.data() + sizeof(zentu::kBookMagic), sizeof(counts));
  size_t expected = zentu::kBookHeaderBytes;
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    if (counts[ply] < 0) {
      verifier.Fault(book, "negative record count at ply " + std::to_string(ply));
      return;
    }
    expected += size_t(counts[ply]) * sizeof(zentu::TBookRecord);
  }
  if (expected != bytes.size()) {
    verifier.Fault(book, "size " + std::to_string(bytes.size()) + " does not match the counts (" +
                             std::to_string(expected) + ")");
    return;
  }
  book.directory = zentu::MakeBookDirectory(bytes.data(), bytes.size());
}

void CheckRecords(const LoadedBook& book, Verifier& verifier) {
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    const zentu::TBookEntry entry = book.directory[ply];
    if (entry.count > 0 && book.kind == BookKind::kEvenMove && ply % 2 != 0) {
      verifier.Fault(book, "records at the odd ply " + std::to_string(ply));
    }
    for (int32_t i = 0; i < entry.count; ++i) {
      const zentu::TBookRecord record = entry.records[i];
      const uint64_t key = uint64_t(record.key);
      if (i > 0 && record.key <= entry.records[i - 1].key) {
        verifier.Fault(book, ply, key, "keys not strictly ascending");
      }
      const std::optional<BookPosition> position = PositionOfKey(key);
      if (!position || position->ply != ply) {
        verifier.Fault(book, ply, key,
                       "not the key of a position with " + std::to_string(ply) + " stones");
        continue;
      }
      const TColumnSet playable = position->Playable();
      const uint8_t* data = record.data;
      if (book.kind == BookKind::kResult) {
        const TColumnSet win = data[zentu::kWinByte], lose = data[zentu::kLoseByte],
                         draw = data[zentu::kDrawByte];
        if (data[zentu::kAnswerByte] != 0) verifier.Fault(book, ply, key, "data byte 0 not 0");
        if ((win & lose) || (win & draw) || (lose & draw)) {
          verifier.Fault(book, ply, key, "win, lose and draw sets overlap");
        }
        if ((win | lose | draw) != playable) {
          verifier.Fault(book, ply, key, "the sets are not exactly the playable columns");
        }
      } else {
        const TColumnSet answer = data[zentu::kAnswerByte];
        if (data[1] != 0 || data[2] != 0 || data[3] != 0) {
          verifier.Fault(book, ply, key, "data bytes 1 to 3 not 0");
        }
        if (answer == 0 || (answer & ~playable) != 0) {
          verifier.Fault(book, ply, key, "answer empty or not within the playable columns");
        }
      }
    }
  }
}

// The mover's value by the result book's record: 1, 0 or -1.
int32_t ValueOf(const zentu::TBookData& data) {
  return data[zentu::kWinByte] ? 1 : data[zentu::kDrawByte] ? 0 : -1;
}

// The records agree with each other: a move's class matches the record of the position after
// it, a winning move that completes four is in the win set, and an answer keeps the value.
void CheckAgreement(const LoadedBook& result, const LoadedBook& book, Verifier& verifier) {
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    const zentu::TBookEntry entry = book.directory[ply];
    for (int32_t i = 0; i < entry.count; ++i) {
      const zentu::TBookRecord record = entry.records[i];
      const std::optional<BookPosition> position = PositionOfKey(uint64_t(record.key));
      if (!position || position->ply != ply) continue;  // reported already
      const auto own = zentu::LookupBook(result.directory, position->first, position->second, ply);
      if (book.kind != BookKind::kResult) {
        if (!own) continue;
        const TColumnSet answer = record.data[zentu::kAnswerByte];
        const TColumnSet keeping = (*own)[zentu::kWinByte]    ? (*own)[zentu::kWinByte]
                                   : (*own)[zentu::kDrawByte] ? (*own)[zentu::kDrawByte]
                                                              : (*own)[zentu::kLoseByte];
        if ((answer & ~keeping) != 0) {
          verifier.Fault(book, ply, uint64_t(record.key), "an answer does not keep the value");
        }
        continue;
      }
      for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
        if (!HasColumn(position->Playable(), column)) continue;
        int32_t expected;
        if (position->WinsWith(column)) {
          expected = 1;
        } else {
          const BookPosition child = position->After(column);
          const auto next =
              zentu::LookupBook(result.directory, child.first, child.second, child.ply);
          if (!next) continue;
          expected = -ValueOf(*next);
        }
        const TColumnSet set = expected > 0   ? record.data[zentu::kWinByte]
                               : expected < 0 ? record.data[zentu::kLoseByte]
                                              : record.data[zentu::kDrawByte];
        if (!HasColumn(set, column)) {
          verifier.Fault(book, ply, uint64_t(record.key),
                         "column " + std::to_string(column) +
                             " disagrees with the record of the position after it");
        }
      }
    }
  }
}

struct SampledRecord {
  const LoadedBook* book;
  int32_t ply;
  zentu::TBookRecord record;
};

// Records of the deepest plies up to the given one (the deepest are the cheapest to solve),
// chosen at random by the seed.
std::vector<SampledRecord> ChooseSample(const std::vector<LoadedBook*>& books,
                                        const VerifyOptions& options) {
  std::vector<SampledRecord> candidates;
  for (int32_t ply = std::min(options.sampleMaxPly, kBookPlies - 1); ply >= 0; --ply) {
    for (const LoadedBook* book : books) {
      const zentu::TBookEntry entry = book->directory[ply];
      for (int32_t i = 0; i < entry.count; ++i) {
        candidates.push_back({book, ply, entry.records[i]});
      }
    }
    if (candidates.size() >= size_t(options.sample) * 4) break;
  }
  std::mt19937_64 random(options.seed);
  std::shuffle(candidates.begin(), candidates.end(), random);
  if (candidates.size() > size_t(options.sample)) candidates.resize(size_t(options.sample));
  return candidates;
}

// Solves the record's position again and compares.
void Resolve(const SampledRecord& sampled, solver::Solver& solver, Verifier& verifier) {
  const uint64_t key = uint64_t(sampled.record.key);
  const std::optional<BookPosition> position = PositionOfKey(key);
  if (!position) return;
  const uint8_t* data = sampled.record.data;
  // The mover's score class after a column: 1 win, 0 draw, -1 loss.
  const auto valueAfter = [&](int32_t column) {
    if (position->WinsWith(column)) return 1;
    return -solver.Value(position->After(column).ToSolverBoard());
  };
  if (sampled.book->kind == BookKind::kResult) {
    for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
      if (!HasColumn(position->Playable(), column)) continue;
      const int32_t value = valueAfter(column);
      const TColumnSet set = value > 0   ? data[zentu::kWinByte]
                             : value < 0 ? data[zentu::kLoseByte]
                                         : data[zentu::kDrawByte];
      if (!HasColumn(set, column)) {
        verifier.Fault(*sampled.book, sampled.ply, key,
                       "solving again puts column " + std::to_string(column) + " into another set");
      }
    }
    return;
  }
  const solver::Board board = position->ToSolverBoard();
  const int32_t value = solver.Value(board);
  const int32_t score = value < 0 ? solver.Score(board) : 0;
  for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
    if (!HasColumn(data[zentu::kAnswerByte], column)) continue;
    bool keeps = valueAfter(column) == value;
    if (keeps && value < 0 && !position->WinsWith(column)) {
      keeps = -solver.Score(position->After(column).ToSolverBoard()) == score;
    }
    if (!keeps) {
      verifier.Fault(*sampled.book, sampled.ply, key,
                     "solving again: the answer column " + std::to_string(column) +
                         (value < 0 ? " does not lose latest" : " does not keep the value"));
    }
  }
}

}  // namespace

bool VerifyBooks(const std::string& folder, const VerifyOptions& options, std::ostream& out) {
  LoadedBook result{kResultBookFile, BookKind::kResult, {}, {}};
  LoadedBook move{kMoveBookFile, BookKind::kMove, {}, {}};
  LoadedBook evenMove{kEvenMoveBookFile, BookKind::kEvenMove, {}, {}};
  const std::vector<LoadedBook*> books = {&result, &move, &evenMove};
  Verifier verifier(out);
  for (LoadedBook* book : books) {
    std::string error;
    if (!ReadWholeFile(folder + "/" + book->file, book->bytes, error)) {
      verifier.Fault(*book, error);
      continue;
    }
    CheckStructure(*book, verifier);
    CheckRecords(*book, verifier);
  }
  for (LoadedBook* book : books) CheckAgreement(result, *book, verifier);

  RecordCounts counts{};
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    counts[ply] = {result.directory[ply].count, move.directory[ply].count,
                   evenMove.directory[ply].count};
  }
  PrintRecordCounts(counts, out);

  if (options.sample > 0 && verifier.Faults() == 0) {
    solver::TranspositionTable table(
        solver::TranspositionTable::BucketBitsForMebibytes(options.tableMebibytes));
    solver::Solver solver(table);
    const std::vector<SampledRecord> sample = ChooseSample(books, options);
    for (const SampledRecord& sampled : sample) Resolve(sampled, solver, verifier);
    out << "solved again: " << sample.size() << " records\n";
  }
  out << (verifier.Faults() ? "FAULTS: " + std::to_string(verifier.Faults()) : std::string("ok"))
      << '\n';
  return verifier.Faults() == 0;
}

}  // namespace bookgen
