// Storage of the redraw flag and its waker.
#include "model/redraw.h"

namespace tavik {
namespace {

std::atomic<void (*)()> redrawWaker{nullptr};

}  // namespace

RedrawFlag redrawNeeded;

void RedrawFlag::SetWaker(void (*waker)()) {
  redrawWaker.store(waker);
}

void RedrawFlag::WakeSleeper() {
  // Both sides use sequentially consistent operations: either the sleeper sees the flag before
  // it sleeps, or the raiser sees it sleeping and wakes it.
  if (!sleeping_.exchange(false)) return;
  if (void (*waker)() = redrawWaker.load()) waker();
}

}  // namespace tavik
