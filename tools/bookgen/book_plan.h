// What a coverage asks for: the positions that must be solved, and the book records that the
// solved positions already give.
//
// Coverage: every position up to `fullPly` (one of a position and its mirror image), and the
// engine's own lines up to `linesPly` for either colour of the engine: at the engine's turn the
// book's answers are followed, at the opponent's turn every reply. At the engine's turn the
// position gets a MoveBook answer (one solve that also finds the move); at the opponent's turn it
// gets a ResultBook record, which follows from the values of the positions one move later. Up to
// `varietyPly` (even plies only) the engine's further value-keeping answers go to EvenMoveBook
// and the lines follow them too. Up to `scorePly` every position gets its exact score in the score
// book: the positions of that ply are solved, the shallower ones follow from them. A coverage may
// start from a later position than the empty board (small books for tests, or one branch of the
// tree).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/books/book_format.h"
#include "engine/books/score_book.h"
#include "solved_store.h"

namespace bookgen {

struct Coverage {
  int32_t fullPly = -1;   // -1: none
  int32_t linesPly = -1;  // -1: none
  int32_t varietyPly = 0;
  int32_t scorePly = -1;  // -1: no score book
  std::string rootMoves;  // the lines and the full width start here (normally the empty board)

  std::string Describe() const;
};

struct Task {
  uint64_t key;  // canonical book key
  int32_t ply;
  bool wantAnswer;                                // else the value alone
  bool wantScore = false;                         // the exact score (with the value)
  int8_t knownValue = SolvedFact::kUnknownValue;  // narrows a score's search
  // The score is at least this (kUnknownScore: no bound): a position one stone back from it could
  // have played that stone, so its score is at least the negated score of each such position.
  int8_t scoreAtLeast = SolvedFact::kUnknownScore;

  // The task's letter in task lines: a (answer), s (score) or v (value).
  char Kind() const { return wantAnswer ? 'a' : wantScore ? 's' : 'v'; }
};

using BookPlies = std::array<std::vector<zentu::TBookRecord>, zentu::kBookPlies>;
using ScorePlies = std::array<std::vector<zentu::TScoreRecord>, zentu::kBookPlies>;

struct BookSet {
  BookPlies result;
  BookPlies move;
  BookPlies evenMove;
  ScorePlies scores;
};

struct Plan {
  std::vector<Task> tasks;  // sorted by ply, then key
  BookSet books;            // every record the solved positions complete, sorted by key
  std::array<int32_t, zentu::kBookPlies + 1> positionsPerPly{};       // covered positions
  std::array<int32_t, zentu::kBookPlies + 1> scorePositionsPerPly{};  // the score book's
};

// An empty plan when the root is not a position to move in.
Plan MakePlan(const Coverage& coverage, const SolvedStore& store);

}  // namespace bookgen
