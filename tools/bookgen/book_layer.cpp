// Depth-first walk of the positions up to one ply, each canonical position visited once.
#include "book_layer.h"

#include <unordered_set>

#include "book_position.h"

namespace bookgen {
namespace {

struct LayerWalk {
  int32_t ply;
  const SolvedStore& store;
  std::vector<std::unordered_set<uint64_t>> seen;
  std::vector<Task> tasks;

  void Visit(const BookPosition& position) {
    // Positions are marked by canonical key, so a mirror image or another move order reaching the
    // same position ends here and its subtree is walked once.
    const uint64_t key = position.Canonical().Key();
    if (!seen[position.ply].insert(key).second) return;
    if (position.ply == ply) {
      // The store is consulted at the target ply alone: a known value higher up does not cut the
      // walk, since positions below it may still be unsolved.
      const SolvedFact* fact = store.Find(key);
      if (fact == nullptr || !fact->HasValue()) tasks.push_back({key, ply, false});
      return;
    }
    const zentu::TColumnSet playable = position.Playable();
    for (int32_t column = 1; column <= zentu::kColumnCount; ++column) {
      if (zentu::HasColumn(playable, column) && !position.WinsWith(column)) {
        Visit(position.After(column));
      }
    }
  }
};

}  // namespace

std::vector<Task> LayerTasks(int32_t ply, const SolvedStore& store) {
  // One set for each ply from 0 to the target, hence the extra element.
  LayerWalk walk{ply, store, std::vector<std::unordered_set<uint64_t>>(size_t(ply) + 1), {}};
  walk.Visit(BookPosition{});
  // A member of a local is not moved implicitly on return, so without std::move the list would be
  // copied.
  return std::move(walk.tasks);
}

}  // namespace bookgen
