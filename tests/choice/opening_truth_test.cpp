// Opening play against truth: a fixed sample of the solved positions of plies 2 to 18 that the
// books hold, and their mirror images. The values Evaluate reports and the column ChooseMove plays
// are checked against the committed solved facts (every position the book tools solved), and
// against the referee solver where a position after a move was never solved. The sample is drawn
// from the facts, so it stays a sample of truth as the books and the facts grow.
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "book_position.h"
#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

using bookgen::BookPosition;

constexpr int32_t kFirstPly = 2;
constexpr int32_t kLastPly = 18;
// Positions per ply (each checked with its mirror image too); TAVIK_TRUTH_SAMPLE sets another.
constexpr int32_t kDefaultPerPly = 20;
// Ply 2 has 25 positions up to mirror images, the fewest of any ply sampled.
constexpr int32_t kFewestAtAPly = 25;

int32_t PerPly() {
  const char* text = std::getenv("TAVIK_TRUTH_SAMPLE");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : kDefaultPerPly;
}

// What the facts say about a position: its value for the player to move and, when known, its
// exact score.
struct Fact {
  uint64_t key;
  int8_t value;
  std::optional<int8_t> score;
  bool operator<(const Fact& other) const { return key < other.key; }
};

// The solved facts sorted by key: one line each, the key in 14 hex digits, the value (-1, 0, 1),
// the exact score or ".", the answer; read here without the book tools' slower general reader.
class FactTable {
 public:
  FactTable() {
    gzFile file = gzopen(SOLVED_FACTS_PATH, "rb");
    if (file == nullptr) {
      ADD_FAILURE() << "cannot open " << SOLVED_FACTS_PATH;
      return;
    }
    char line[256];
    while (gzgets(file, line, sizeof(line)) != nullptr) {
      char* end = nullptr;
      Fact fact{std::strtoull(line, &end, 16), 0, std::nullopt};
      if (end != line + 14) continue;
      fact.value = static_cast<int8_t>(std::strtol(end, &end, 10));
      while (*end == ' ') ++end;
      if (*end != '.') fact.score = static_cast<int8_t>(std::strtol(end, nullptr, 10));
      facts_.push_back(fact);
    }
    gzclose(file);
    std::sort(facts_.begin(), facts_.end());
  }

  const Fact* Find(uint64_t key) const {
    const auto it = std::lower_bound(facts_.begin(), facts_.end(), Fact{key, 0, std::nullopt});
    return it != facts_.end() && it->key == key ? &*it : nullptr;
  }
  const std::vector<Fact>& All() const { return facts_; }

 private:
  std::vector<Fact> facts_;
};

// Loaded once for every test of the file.
const FactTable& Facts() {
  static const FactTable table;
  return table;
}

bool HasResult(const BookPosition& p) {
  TColumnSet win, lose, draw;
  return LookupResult(p.first, p.second, p.ply, win, lose, draw);
}

bool HasAnswer(const BookPosition& p) {
  return BookAnswer(p.first, p.second, p.ply) != 0;
}

// Per ply, solved positions the books hold: perPly with a result record and perPly with a book
// answer (one position may count for both), drawn in an order fixed by a seed. A key's low 42
// bits are the first player's stones, so a position has twice as many stones or one fewer.
std::map<int32_t, std::vector<BookPosition>> Sample(int32_t perPly) {
  std::map<int32_t, std::vector<uint64_t>> byFirstStones;
  for (const Fact& fact : Facts().All()) {
    const int32_t stones = std::popcount(fact.key & AllCells);
    if (2 * stones >= kFirstPly && 2 * stones - 1 <= kLastPly) {
      byFirstStones[stones].push_back(fact.key);
    }
  }
  std::map<int32_t, std::vector<BookPosition>> sample;
  std::map<int32_t, std::pair<int32_t, int32_t>> found;  // per ply: with a result, with an answer
  const auto full = [&](int32_t ply) {
    return ply < kFirstPly || ply > kLastPly ||
           (found[ply].first >= perPly && found[ply].second >= perPly);
  };
  std::mt19937_64 random(17);
  for (auto& [stones, keys] : byFirstStones) {
    for (size_t i = 0; i < keys.size() && !(full(2 * stones - 1) && full(2 * stones)); ++i) {
      std::swap(keys[i], keys[i + random() % (keys.size() - i)]);
      const std::optional<BookPosition> p = bookgen::PositionOfKey(keys[i]);
      if (!p || full(p->ply)) continue;
      auto& [results, answers] = found[p->ply];
      const bool result = results < perPly && HasResult(*p);
      const bool answer = answers < perPly && HasAnswer(*p);
      if (!result && !answer) continue;
      results += result;
      answers += answer;
      sample[p->ply].push_back(*p);
    }
  }
  return sample;
}

// -1, 0 or 1 for the player to move: the facts, else the referee.
int32_t TrueValue(const BookPosition& p) {
  if (const Fact* fact = Facts().Find(p.Canonical().Key())) return fact->value;
  return TrueBoardValue(p.ToSolverBoard());
}

// The exact score for the player to move, when the facts know it.
std::optional<int32_t> KnownScore(const BookPosition& p) {
  const Fact* fact = Facts().Find(p.Canonical().Key());
  if (fact == nullptr || !fact->score) return std::nullopt;
  return *fact->score;
}

// What each column is worth to the player to move: 1 wins, 0 draws, -1 loses; 2 full.
std::array<int32_t, kColumnCount> TrueMoveValues(const BookPosition& p) {
  std::array<int32_t, kColumnCount> values{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    if (!HasColumn(p.Playable(), c)) {
      values[c - 1] = 2;
    } else {
      values[c - 1] = p.WinsWith(c) ? 1 : -TrueValue(p.After(c));
    }
  }
  return values;
}

// A callback value (1 first wins, -2 second wins, -1 draw, 2 full) for the player to move.
int32_t ForMover(int32_t value, bool firstMoves) {
  if (value == -1 || value == 2) return value == 2 ? 2 : 0;
  return (value == 1) == firstMoves ? 1 : -1;
}

std::string Describe(const BookPosition& p) {
  std::ostringstream text;
  text << "ply " << p.ply << " key " << std::hex << p.Key();
  return text.str();
}

class OpeningTruth : public ReportingTest {
 protected:
  // The first value Evaluate reports for every column, for the player to move; Evaluate is
  // stopped once each column has one, as a caller would stop it.
  std::array<int32_t, kColumnCount> EngineMoveValues(const BookPosition& p) {
    Reports.clear();
    EvaluationCallback = [](int32_t column, int32_t value) {
      RecordReport(column, value);
      const auto values = FirstValues();
      if (std::find(values.begin(), values.end(), 0) == values.end()) AbortSearch = true;
    };
    THeights heights = p.Heights();
    PruneDeadLines(p.first, p.second);
    try {
      EvaluateColumns(RequestContext(), p.first, p.second, heights, p.ply);
    } catch (const SearchAborted&) {
    }
    AbortSearch = false;
    EvaluationCallback = &RecordReport;
    std::array<int32_t, kColumnCount> values = FirstValues();
    for (int32_t& v : values) v = v == 0 ? 3 : ForMover(v, p.ply % 2 == 0);
    return values;
  }

  int32_t EngineColumn(const BookPosition& p) {
    THeights heights = p.Heights();
    PruneDeadLines(p.first, p.second);
    return ChooseMoveFor(RequestContext(), p.first, p.second, heights, p.ply);
  }
};

TEST_F(OpeningTruth, BookPositionsOfPlies2To18AreAnsweredAsSolved) {
  const int32_t perPly = PerPly();
  auto sample = Sample(perPly);
  for (int32_t ply = kFirstPly; ply <= kLastPly; ++ply) {
    SCOPED_TRACE("ply " + std::to_string(ply));
    int32_t evaluated = 0, chosen = 0;
    for (const BookPosition& canonical : sample[ply]) {
      for (const BookPosition& p : {canonical, canonical.Mirrored()}) {
        SCOPED_TRACE(Describe(p));
        const int32_t value = TrueValue(p);
        if (HasResult(p)) {
          const auto truth = TrueMoveValues(p);
          int32_t best = -1;
          for (int32_t v : truth) best = v != 2 ? std::max(best, v) : best;
          EXPECT_EQ(best, value) << "the truth disagrees with itself";
          EXPECT_EQ(EngineMoveValues(p), truth);
          ++evaluated;
        }
        if (HasAnswer(p)) {
          const int32_t column = EngineColumn(p);
          ASSERT_TRUE(column >= 1 && column <= kColumnCount && HasColumn(p.Playable(), column))
              << column;
          const bool wins = p.WinsWith(column);
          EXPECT_EQ(wins ? 1 : -TrueValue(p.After(column)), value)
              << "ChooseMove played " << column;
          // Every move loses: the answer loses as late as possible.
          const std::optional<int32_t> score = KnownScore(p);
          if (value < 0 && score && !wins) {
            if (const std::optional<int32_t> after = KnownScore(p.After(column))) {
              EXPECT_EQ(-*after, *score) << "ChooseMove played " << column;
            }
          }
          ++chosen;
        }
      }
    }
    // The books hold every early position and the engine's lines beyond: no ply goes unchecked.
    EXPECT_GE(evaluated, 2 * std::min(perPly, kFewestAtAPly));
    EXPECT_GE(chosen, 2 * std::min(perPly, kFewestAtAPly));
  }
}

}  // namespace
}  // namespace zentu
