// Book lookup on small hand-made books: binary search, mirror retry, empty and missing plies,
// and the directory over book files; the same for the score book.
#include "engine/books/book_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/books/score_book.h"
#include "engine/position/book_key.h"
#include "engine/position/position.h"

namespace zentu {
namespace {

// Checks book lookups against books built in memory, whose contents are known beforehand. Parse
// turns a move string, one column digit from 1 to 7 for each stone, into two bit boards and the
// ply under which a book files the position. HandMadeBook and ScoreBookBytes group records by ply
// and sort them, because the lookups search sorted ranges. The directory tests pass whole,
// shortened and altered files and expect a bad one to give an empty directory.
struct Position {
  uint64_t first = 0;
  uint64_t second = 0;
  int32_t ply = 0;
};

// The number of stones is the ply, so "4412" lands on ply 4. A string that does not parse is
// reported together with its text, but the calling test goes on.
Position Parse(const char* moves) {
  Position p;
  THeights heights;
  EXPECT_TRUE(ParseMoveString(moves, p.first, p.second, heights)) << moves;
  p.ply = StoneCount(heights);
  return p;
}

TColumnSet Columns(std::initializer_list<int32_t> columns) {
  TColumnSet set = 0;
  for (int32_t c : columns) set |= ColumnBit(c);
  return set;
}

// A book made of records given per position; each ply's records sorted as in real books.
class HandMadeBook {
 public:
  // Files the position under its own key, not a canonical one, so a mirror image stays absent
  // unless it is added too.
  void Add(const char* moves, TBookData data) {
    const Position p = Parse(moves);
    plies_[p.ply].push_back(
        {int64_t(BookKey(p.first, p.second)), {data[0], data[1], data[2], data[3]}});
  }
  // The entries point into plies_, so the result is valid only while this object lives, and a
  // later Add, which may move a vector's storage, calls for a new Directory before the next
  // lookup.
  const TBook& Directory() {
    for (int32_t ply = 0; ply < kBookPlies; ++ply) {
      auto& records = plies_[ply];
      std::sort(records.begin(), records.end(),
                [](const TBookRecord& a, const TBookRecord& b) { return a.key < b.key; });
      book_[ply] = {records.empty() ? nullptr : records.data(), int32_t(records.size())};
    }
    return book_;
  }

 private:
  std::vector<TBookRecord> plies_[kBookPlies];
  TBook book_{};
};

std::optional<TBookData> Lookup(const TBook& book, const char* moves) {
  const Position p = Parse(moves);
  return LookupBook(book, p.first, p.second, p.ply);
}

// Mirroring turns column c into 8 - c, so "76" is the image of "12". FindRecord searches only for
// the position as given and misses; LookupBook must retry with the image and mirror all four sets
// back.
TEST(LookupBook, FindsMirrorOnlyPositionWithEverySetMirrored) {
  HandMadeBook book;
  book.Add("12", {Columns({2}), Columns({1}), Columns({2, 3}), Columns({7})});
  const TBook& directory = book.Directory();

  const Position mirrored = Parse("76");
  EXPECT_EQ(FindRecord(directory, mirrored.first, mirrored.second, mirrored.ply), nullptr);
  const auto data = LookupBook(directory, mirrored.first, mirrored.second, mirrored.ply);
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)[0], Columns({6}));
  EXPECT_EQ((*data)[1], Columns({7}));
  EXPECT_EQ((*data)[2], Columns({6, 5}));
  EXPECT_EQ((*data)[3], Columns({1}));

  const auto stored = Lookup(directory, "12");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[2], Columns({2, 3}));
}

TEST(LookupBook, SelfMirrorPositionIsFoundAtTheFirstTry) {
  // An asymmetric answer shows which try found it: the mirror retry would give column 5.
  HandMadeBook book;
  // Both stones lie in column 4, which mirrors onto itself, so the position and its image have the
  // same key.
  book.Add("44", {Columns({3}), 0, 0, 0});
  const auto data = Lookup(book.Directory(), "44");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)[0], Columns({3}));
}

TEST(LookupBook, MissesOutsideTheBook) {
  HandMadeBook book;
  book.Add("", {Columns({4}), 0, 0, 0});
  book.Add("4", {Columns({4}), 0, 0, 0});
  const TBook& directory = book.Directory();
  EXPECT_FALSE(Lookup(directory, "3"));   // same ply, other position
  EXPECT_FALSE(Lookup(directory, "44"));  // a ply without records

  const Position empty = Parse("");
  // The ply is passed apart from the boards, so an impossible one can be asked for; it must give
  // null, not an access outside the directory.
  for (int32_t ply : {-1, 42, 43}) {
    EXPECT_EQ(FindRecord(directory, empty.first, empty.second, ply), nullptr) << ply;
  }
  const Position full = Parse("225344533673453576212645522737771141641166");
  EXPECT_FALSE(LookupBook(directory, full.first, full.second, 42));
  EXPECT_EQ(LookupAnswer(directory, full.first, full.second, 42), 0);
  EXPECT_EQ(LookupAnswer(directory, empty.first, empty.second, 1), 0);
  EXPECT_EQ(LookupAnswer(directory, empty.first, empty.second, 0), Columns({4}));
}

// Every other position of ply 3 in the book: each stored one is found and none of the others,
// so the search bounds are right at both ends and in between.
TEST(FindRecord, BinarySearchFindsExactlyTheStoredRecords) {
  std::vector<TBookRecord> records;
  std::vector<Position> positions;
  for (int32_t a = 1; a <= 7; ++a) {
    for (int32_t b = 1; b <= 7; ++b) {
      for (int32_t c = 1; c <= 7; ++c) {
        const char moves[4] = {char('0' + a), char('0' + b), char('0' + c), '\0'};
        const Position p = Parse(moves);
        const int64_t key = int64_t(BookKey(p.first, p.second));
        // Different orders can reach one position, as "123" and "321" do. Keeping a repeat would
        // break the check below: an odd index could then carry the key of a stored even one.
        if (std::none_of(records.begin(), records.end(),
                         [key](const TBookRecord& r) { return r.key == key; })) {
          records.push_back({key, {1, 0, 0, 0}});
          positions.push_back(p);
        }
      }
    }
  }
  // Of the 343 strings, 210 have three different columns and pair up by swapping the first and
  // third move, leaving 105; the other 133 are all distinct, and 105 + 133 = 238.
  ASSERT_EQ(records.size(), 238u);
  std::vector<TBookRecord> stored;
  for (size_t i = 0; i < records.size(); i += 2) stored.push_back(records[i]);
  // Only the copy is sorted: `records` keeps the order of `positions`, so an even index still
  // means stored, 119 of the 238.
  std::sort(stored.begin(), stored.end(),
            [](const TBookRecord& x, const TBookRecord& y) { return x.key < y.key; });
  TBook book{};
  book[3] = {stored.data(), int32_t(stored.size())};
  for (size_t i = 0; i < positions.size(); ++i) {
    const TBookRecord* found = FindRecord(book, positions[i].first, positions[i].second, 3);
    EXPECT_EQ(found != nullptr, i % 2 == 0) << i;
    if (found) {
      EXPECT_EQ(found->key, records[i].key);
    }
  }
}

TEST(MirrorColumnSet, MapsColumnsAndDropsBitZero) {
  EXPECT_EQ(MirrorColumnSet(Columns({1, 2, 4})), Columns({7, 6, 4}));
  // Bits 1 to 7 stand for the columns and map onto each other; bit 0 stands for none and is
  // dropped.
  EXPECT_EQ(MirrorColumnSet(0xFF), 0xFE);
  EXPECT_EQ(MirrorColumnSet(0x01), 0);
}

// The records are all zero bytes, and their size is chosen apart from the counts. The counts must
// fit in the header behind the magic.
std::vector<uint8_t> BookBytes(const std::vector<int32_t>& counts, size_t recordBytes) {
  std::vector<uint8_t> bytes(kBookHeaderBytes + recordBytes, 0);
  std::memcpy(bytes.data(), kBookMagic, sizeof(kBookMagic));
  std::memcpy(bytes.data() + sizeof(kBookMagic), counts.data(), counts.size() * sizeof(int32_t));
  return bytes;
}

TEST(MakeBookDirectory, PointsIntoTheDataAndRefusesMalformedFiles) {
  std::vector<int32_t> counts(kBookPlies, 0);
  counts[0] = 1;
  counts[2] = 2;
  const std::vector<uint8_t> good = BookBytes(counts, 3 * sizeof(TBookRecord));
  const TBook book = MakeBookDirectory(good.data(), good.size());
  EXPECT_EQ(book[0].count, 1);
  // The directory points into the file's bytes without copying them, so those bytes must outlive
  // it.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(book[0].records), good.data() + kBookHeaderBytes);
  EXPECT_EQ(book[1].records, nullptr);
  EXPECT_EQ(book[1].count, 0);
  EXPECT_EQ(book[2].records, book[0].records + 1);

  const auto isEmpty = [](const TBook& b) {
    return std::all_of(b.begin(), b.end(),
                       [](const TBookEntry& e) { return e.records == nullptr && e.count == 0; });
  };
  EXPECT_TRUE(isEmpty(MakeBookDirectory(nullptr, 0)));
  EXPECT_TRUE(isEmpty(MakeBookDirectory(good.data(), good.size() - 1)));  // cut short
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  EXPECT_TRUE(isEmpty(MakeBookDirectory(badMagic.data(), badMagic.size())));
  counts[3] = -1;
  const std::vector<uint8_t> negative = BookBytes(counts, 3 * sizeof(TBookRecord));
  EXPECT_TRUE(isEmpty(MakeBookDirectory(negative.data(), negative.size())));
}

// A score book file of the given positions (moves and score), each filed under its canonical key.
std::vector<uint8_t> ScoreBookBytes(const std::vector<std::pair<const char*, int32_t>>& entries) {
  std::vector<std::vector<TScoreRecord>> plies(kBookPlies);
  for (const auto& [moves, score] : entries) {
    const Position p = Parse(moves);
    plies[p.ply].push_back(MakeScoreRecord(ScoreBookKey(p.first, p.second), score));
  }
  std::vector<uint8_t> bytes(kScoreBookMagic, kScoreBookMagic + sizeof(kScoreBookMagic));
  // The file holds the magic, then one count per ply, then the records ply by ply; this takes two
  // passes because all counts come before the first record.
  for (auto& records : plies) {
    std::sort(records.begin(), records.end());
    const int32_t count = int32_t(records.size());
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&count),
                 reinterpret_cast<const uint8_t*>(&count + 1));
  }
  for (const auto& records : plies) {
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(records.data()),
                 reinterpret_cast<const uint8_t*>(records.data() + records.size()));
  }
  return bytes;
}

TEST(ScoreBook, FindsAPositionAndItsMirrorImageWithNegativeScores) {
  const std::vector<uint8_t> bytes =
      ScoreBookBytes({{"", 1}, {"1", -2}, {"4", -1}, {"12", 3}, {"44", 0}, {"4412", -9}});
  const TScoreBook book = MakeScoreBookDirectory(bytes.data(), bytes.size());
  const auto score = [&book](const char* moves) {
    const Position p = Parse(moves);
    return LookupScore(book, p.first, p.second, p.ply);
  };
  EXPECT_EQ(score(""), 1);
  EXPECT_EQ(score("1"), -2);
  EXPECT_EQ(score("7"), -2);  // the mirror image of "1"
  EXPECT_EQ(score("4"), -1);
  // "76" is the image of "12", and "4476" that of "4412"; mirroring leaves the score and its sign
  // unchanged.
  EXPECT_EQ(score("76"), 3);
  EXPECT_EQ(score("44"), 0);
  EXPECT_EQ(score("4476"), -9);
  EXPECT_EQ(score("2"), std::nullopt);
  EXPECT_EQ(score("13"), std::nullopt);
  EXPECT_EQ(LookupScore(book, 0, 0, kBookPlies), std::nullopt);
  EXPECT_EQ(LookupScore(book, 0, 0, -1), std::nullopt);
}

TEST(ScoreBook, RefusesMalformedFiles) {
  const std::vector<uint8_t> good = ScoreBookBytes({{"", 1}, {"4", -1}});
  const auto isEmpty = [](const TScoreBook& b) {
    return std::all_of(b.begin(), b.end(), [](const TScorePly& e) { return e.count == 0; });
  };
  // Were the intact file refused as well, the refusals below would prove nothing.
  EXPECT_FALSE(isEmpty(MakeScoreBookDirectory(good.data(), good.size())));
  EXPECT_TRUE(isEmpty(MakeScoreBookDirectory(nullptr, 0)));
  EXPECT_TRUE(isEmpty(MakeScoreBookDirectory(good.data(), good.size() - 1)));
  std::vector<uint8_t> otherMagic = good;
  std::memcpy(otherMagic.data(), kBookMagic, sizeof(kBookMagic));  // a book of another kind
  EXPECT_TRUE(isEmpty(MakeScoreBookDirectory(otherMagic.data(), otherMagic.size())));
}

}  // namespace
}  // namespace zentu
