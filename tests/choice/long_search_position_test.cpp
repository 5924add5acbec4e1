// The long positions stay long whatever the books hold: no book knows them, their replies or the
// replies to them (the move choice looks one move ahead in the result book, Evaluate searches the
// replies, and both answer from the score book where it holds every reply; the score book may hold
// the positions themselves), and once the long search position's seven values are known its replies
// are still open, so Evaluate goes on to search them.
#include "tests/choice/long_search_position.h"

#include <string>

#include "engine/books/score_book.h"
#include "engine/choice/column_table.h"
#include "engine/position/column_sets.h"
#include "tests/choice/choice_test_support.h"

namespace zentu {
namespace {

// The position and every position one and two moves after it, with the moves that reach them.
std::vector<std::string> PositionsToTwoMovesAhead(const std::string& moves) {
  std::vector<std::string> positions{moves};
  for (size_t i = 0; i < positions.size() && positions[i].size() < moves.size() + 2; ++i) {
    for (char c = '1'; c <= '7'; ++c) {
      const std::string next = positions[i] + c;
      uint64_t first, second;
      THeights heights;
      if (ParseMoveString(next.c_str(), first, second, heights)) positions.push_back(next);
    }
  }
  return positions;
}

void ExpectOffTheBooks(const std::string& moves, bool scoreBookToo) {
  const TestPosition p = Parse(moves.c_str());
  TColumnSet win, lose, draw;
  EXPECT_FALSE(LookupResult(p.first, p.second, p.moveCount, win, lose, draw)) << moves;
  ExpectNoBookAnswer(moves.c_str());
  // Where the score book holds every position after one, the requests answer from it.
  if (scoreBookToo) {
    EXPECT_FALSE(LookupScore(p.first, p.second, p.moveCount))
        << moves << " is in the score book: pick a long position beyond it";
  }
}

TEST(LongPositions, NoBookKnowsThemOrWhatFollowsThem) {
  for (const char* position : {kLongSearchPosition, kSlowChoicePosition}) {
    SCOPED_TRACE(position);
    for (const std::string& moves : PositionsToTwoMovesAhead(position)) {
      ExpectOffTheBooks(moves, moves != position);
    }
  }
}

using LongSearch = ReportingTest;

TEST_F(LongSearch, OnceEveryValueIsKnownTheRepliesAreStillOpen) {
  EvaluateUntilKnown(kLongSearchPosition);
  const TestPosition p = Parse(kLongSearchPosition);
  TColumnTable replies;
  BuildColumnTable(replies, p.first, p.second, PlayableColumns(p.heights));
  EXPECT_FALSE(AllOpenEmpty(replies));
}

}  // namespace
}  // namespace zentu
