// The flag that says the window must be drawn again. Any change of what is shown sets it; the
// shell clears it when it draws. Worker threads may set it too, hence atomic; and since the main
// loop sleeps until the next event when nothing is to be drawn, a flag raised while it sleeps
// wakes it through the waker the shell installs.
#pragma once

#include <atomic>

namespace tavik {

class RedrawFlag {
 public:
  using Waker = void (*)();

  RedrawFlag& operator=(bool value) {
    store(value);
    return *this;
  }
  operator bool() const { return load(); }

  bool load() const { return flag_.load(); }
  void store(bool value) {
    flag_.store(value);
    if (value) WakeSleeper();
  }
  bool exchange(bool value) {
    bool old = flag_.exchange(value);
    if (value) WakeSleeper();
    return old;
  }

  // The main loop, about to sleep: false when a frame is wanted already (then it must not
  // sleep). Otherwise raising the flag until EndSleep calls the waker, once.
  bool BeginSleep() {
    sleeping_.store(true);
    if (!flag_.load()) return true;
    sleeping_.store(false);
    return false;
  }
  void EndSleep() { sleeping_.store(false); }

  // Called on the raising thread; must be safe on any thread. nullptr: no waking.
  void SetWaker(Waker waker) { waker_.store(waker); }

 private:
  void WakeSleeper() {
    // Both sides use sequentially consistent operations: either the sleeper sees the flag
    // before it sleeps, or the raiser sees it sleeping and wakes it.
    if (!sleeping_.exchange(false)) return;
    if (Waker waker = waker_.load()) waker();
  }

  std::atomic<bool> flag_{false};
  std::atomic<bool> sleeping_{false};
  std::atomic<Waker> waker_{nullptr};
};

}  // namespace tavik
