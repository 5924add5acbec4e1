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
#include "engine/books/score_book.h"
#include "engine/search/solver/solver.h"
#include "file_io.h"

namespace bookgen {
namespace {

using zentu::ColumnBit;
using zentu::HasColumn;
using zentu::kBookPlies;
using zentu::TColumnSet;

// Loads four books and tests them in stages. CheckStructure accepts header and size and only then
// fills the directory that the later checks walk; CheckRecords and CheckScores test single
// records, while CheckAgreement and CheckScores also compare them with the result book or with
// records one move deeper. If no fault has turned up, a random sample is solved again by Resolve
// and ResolveScores. Faults are collected in one Verifier, whose count decides the outcome of
// VerifyBooks. Values and scores are from the mover's view, so one read a move deeper is negated.
enum class BookKind { kResult, kMove, kEvenMove, kScore };

// A book whose file cannot be read or whose structure is unsound keeps its empty directory, so the
// later loops find no records in it. Of the two directories, just the one for its kind is filled.
struct LoadedBook {
  const char* file;
  BookKind kind;
  std::vector<uint8_t> bytes;
  zentu::TBook directory{};
  zentu::TScoreBook scores{};  // the score book's directory
};

// Counts each fault but prints the first 40: with 100 faults, 40 lines appear and the total at the
// end is 100. The count also decides whether VerifyBooks solves a sample.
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
  const bool scores = book.kind == BookKind::kScore;
  const char* magic = scores ? zentu::kScoreBookMagic : zentu::kBookMagic;
  const size_t headerBytes = scores ? zentu::kScoreBookHeaderBytes : zentu::kBookHeaderBytes;
  const size_t recordBytes = scores ? sizeof(zentu::TScoreRecord) : sizeof(zentu::TBookRecord);
  // The size is tested first, so that memcmp and the copy of the counts stay inside the file.
  if (bytes.size() < headerBytes || std::memcmp(bytes.data(), magic, 8) != 0) {
    verifier.Fault(book, "not a book file (header)");
    return;
  }
  int32_t counts[kBookPlies];
  std::memcpy(counts, bytes.data() + 8, sizeof(counts));
  size_t expected = headerBytes;
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    // Converted to size_t, a negative count would wrap to a huge number and could still make the
    // sum come out right.
    if (counts[ply] < 0) {
      verifier.Fault(book, "negative record count at ply " + std::to_string(ply));
      return;
    }
    expected += size_t(counts[ply]) * recordBytes;
  }
  // Exact equality catches both a cut file and surplus bytes at the end. Counts of 3 and 7 with
  // zeros elsewhere need the header plus 10 records.
  if (expected != bytes.size()) {
    verifier.Fault(book, "size " + std::to_string(bytes.size()) + " does not match the counts (" +
                             std::to_string(expected) + ")");
    return;
  }
  if (scores) {
    book.scores = zentu::MakeScoreBookDirectory(bytes.data(), bytes.size());
  } else {
    book.directory = zentu::MakeBookDirectory(bytes.data(), bytes.size());
  }
}

// A key that does not decode to this ply ends the work on its record, because the playable columns
// come from the decoded position. Other faults let the remaining tests run, so one record can be
// reported several times.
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
      // The key is decoded without regard to the directory, so its stones must also match the ply
      // the record is filed under.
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
        // With columns 1 to 7 playable, win {4}, lose {1, 2} and draw {3, 5, 6, 7} pass; without 3
        // the union falls short, and with a full column in a set it is too large.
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
  // The best set that is not empty decides: with win empty, draw {3} and lose {1, 2} the value is
  // 0.
  return data[zentu::kWinByte] ? 1 : data[zentu::kDrawByte] ? 0 : -1;
}

// The records agree with each other: a move's class matches the record of the position after
// it, a winning move that completes four is in the win set, and an answer keeps the value.
void CheckAgreement(const LoadedBook& result, const LoadedBook& book, Verifier& verifier) {
  // In the result book each column is compared with the record one move deeper; in the others the
  // answer is compared with the result book's record of the same position. Where the record to
  // compare with is absent, the check is skipped and no fault is reported.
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
        // The columns that keep the value are the best set that is not empty. With win empty, draw
        // {3, 4} and lose {1}, the answer {3} passes and {3, 5} fails.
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
        // Comes before the lookup, because the position after such a move contains four in a row
        // and the books file positions without one.
        if (position->WinsWith(column)) {
          expected = 1;
        } else {
          const BookPosition child = position->After(column);
          const auto next =
              zentu::LookupBook(result.directory, child.first, child.second, child.ply);
          if (!next) continue;
          // The record after the move is from the opponent's view: a win for them, 1, becomes -1
          // here, and the column belongs in the lose set.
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

// Every score record: keys ascending, the canonical position of its ply, a score that position
// can have, the sign the result book gives it, and the best of its moves' scores where the book
// holds every move's.
void CheckScores(const LoadedBook& scores, const LoadedBook& result, Verifier& verifier) {
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    const zentu::TScorePly entry = scores.scores[ply];
    for (int32_t i = 0; i < entry.count; ++i) {
      const uint64_t key = zentu::ScoreRecordKey(entry.records[i]);
      const int32_t score = zentu::ScoreRecordScore(entry.records[i]);
      if (i > 0 && key <= zentu::ScoreRecordKey(entry.records[i - 1])) {
        verifier.Fault(scores, ply, key, "keys not strictly ascending");
      }
      const std::optional<BookPosition> position = PositionOfKey(key);
      if (!position || position->ply != ply || !position->IsCanonical()) {
        verifier.Fault(
            scores, ply, key,
            "not the canonical key of a position with " + std::to_string(ply) + " stones");
        continue;
      }
      if (score < solver::LoseNextScore(ply) || score > solver::WinNowScore(ply)) {
        verifier.Fault(scores, ply, key, "score " + std::to_string(score) + " out of range");
        continue;
      }
      const auto own = zentu::LookupBook(result.directory, position->first, position->second, ply);
      if (own && ValueOf(*own) != solver::Sign(score)) {
        verifier.Fault(scores, ply, key, "the score's sign disagrees with the result book");
      }
      int best = -solver::kNoBound;
      bool complete = true;
      // One child without a score ends the loop: a maximum over some of the moves is just a lower
      // bound and cannot be compared with the record.
      for (int32_t column = 1; column <= zentu::kColumnCount && complete; ++column) {
        if (!HasColumn(position->Playable(), column)) continue;
        if (position->WinsWith(column)) {
          best = std::max(best, solver::WinNowScore(ply));
          continue;
        }
        const BookPosition child = position->After(column);
        const auto after = zentu::LookupScore(scores.scores, child.first, child.second, ply + 1);
        complete = after.has_value();
        // Child scores are the opponent's, hence the sign: children at -3, 2 and 5 give 3, -2 and
        // -5, so the best is 3.
        if (after) best = std::max(best, -*after);
      }
      if (complete && best != score) {
        verifier.Fault(scores, ply, key,
                       "score " + std::to_string(score) + " is not the best of its moves' (" +
                           std::to_string(best) + ")");
      }
    }
  }
}

// Solves score records of the deepest plies again.
int32_t ResolveScores(const LoadedBook& scores, const VerifyOptions& options,
                      solver::Solver& solver, Verifier& verifier) {
  std::vector<zentu::TScoreRecord> candidates;
  int32_t ply = std::min(options.sampleMaxPly, kBookPlies - 1);
  // Goes from the deepest allowed ply towards 0 until one has records. The step runs once more
  // after the list is filled, so with records at ply 20 the loop ends at 19; that is why faults
  // are reported with ply + 1.
  for (; ply >= 0 && candidates.empty(); --ply) {
    const zentu::TScorePly entry = scores.scores[ply];
    candidates.assign(entry.records, entry.records + entry.count);
  }
  std::mt19937_64 random(options.seed);
  std::shuffle(candidates.begin(), candidates.end(), random);
  if (candidates.size() > size_t(options.sample)) candidates.resize(size_t(options.sample));
  for (const zentu::TScoreRecord record : candidates) {
    const uint64_t key = zentu::ScoreRecordKey(record);
    // PositionOfKey is dereferenced without a test: VerifyBooks calls this when no fault has been
    // found, so CheckScores has decoded each of these keys.
    const int score = solver.Score(PositionOfKey(key)->ToSolverBoard());
    if (score != zentu::ScoreRecordScore(record)) {
      verifier.Fault(scores, ply + 1, key, "solving again gives score " + std::to_string(score));
    }
  }
  return int32_t(candidates.size());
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
  // Adds whole plies from the books given until there are at least four times as many candidates
  // as wanted, which leaves the shuffle a choice. For a sample of 8, with 10 records at ply 12 and
  // 25 at ply 11, it stops after ply 11 with 35.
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
    // A completed four is settled here, so the solver is not given a position after the game has
    // been won; its value is the opponent's and is negated.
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
  // In a won or drawn position the answer has to keep the value. In a lost one each move keeps it,
  // so the exact score is compared too and the answer must hold out longest; the score is solved
  // just for that case.
  const solver::Board board = position->ToSolverBoard();
  const int32_t value = solver.Value(board);
  const int32_t score = value < 0 ? solver.Score(board) : 0;
  for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
    if (!HasColumn(data[zentu::kAnswerByte], column)) continue;
    bool keeps = valueAfter(column) == value;
    if (keeps && value < 0 && !position->WinsWith(column)) {
      // With the position at score -5, an answer leading to 5 for the opponent keeps it; one
      // leading to 7 gives -7, a quicker loss, and is a fault.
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

// The order matters: the four books are loaded first, because CheckAgreement and CheckScores look
// into the result book, and solving comes last. A fault does not end the run, it just suppresses
// the solving, so one call covers the checks of all four books.
bool VerifyBooks(const std::string& folder, const VerifyOptions& options, std::ostream& out) {
  LoadedBook result{kResultBookFile, BookKind::kResult, {}, {}};
  LoadedBook move{kMoveBookFile, BookKind::kMove, {}, {}};
  LoadedBook evenMove{kEvenMoveBookFile, BookKind::kEvenMove, {}, {}};
  LoadedBook scores{kScoreBookFile, BookKind::kScore, {}, {}};
  // The score book is kept apart, since its records have another layout and go through CheckScores
  // instead.
  const std::vector<LoadedBook*> books = {&result, &move, &evenMove};
  Verifier verifier(out);
  if (FileSetPending(folder)) {
    verifier.Fault(scores, "an interrupted write of the book set: run merge or build again");
  }
  for (LoadedBook* book : {&result, &move, &evenMove, &scores}) {
    std::string error;
    if (!ReadWholeFile(folder + "/" + book->file, book->bytes, error)) {
      verifier.Fault(*book, error);
      continue;
    }
    CheckStructure(*book, verifier);
    if (book != &scores) CheckRecords(*book, verifier);
  }
  for (LoadedBook* book : books) CheckAgreement(result, *book, verifier);
  CheckScores(scores, result, verifier);

  RecordCounts counts{};
  for (int32_t ply = 0; ply < kBookPlies; ++ply) {
    counts[ply] = {result.directory[ply].count, move.directory[ply].count,
                   evenMove.directory[ply].count, scores.scores[ply].count};
  }
  PrintRecordCounts(counts, out);

  // Solving relies on keys that decode and plies that match, so it waits for a count of zero.
  if (options.sample > 0 && verifier.Faults() == 0) {
    solver::TranspositionTable table(
        solver::TranspositionTable::BucketBitsForMebibytes(options.tableMebibytes));
    solver::Solver solver(table);
    const std::vector<SampledRecord> sample = ChooseSample(books, options);
    for (const SampledRecord& sampled : sample) Resolve(sampled, solver, verifier);
    out << "solved again: " << sample.size() << " records, "
        << ResolveScores(scores, options, solver, verifier) << " scores\n";
  }
  out << (verifier.Faults() ? "FAULTS: " + std::to_string(verifier.Faults()) : std::string("ok"))
      << '\n';
  return verifier.Faults() == 0;
}

}  // namespace bookgen
