// The one flag that says the window must be drawn again. Any change of what is shown sets it;
// the frame clears it. Worker threads may set it too, hence atomic; and since the main loop
// sleeps until the next event when nothing is to be drawn, a flag raised while it sleeps wakes
// it through the waker the shell installs.
#pragma once

#include <atomic>

namespace tavik {

class RedrawFlag {
 public:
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
  static void SetWaker(void (*waker)());

 private:
  void WakeSleeper();

  std::atomic<bool> flag_{false};
  std::atomic<bool> sleeping_{false};
};

extern RedrawFlag redrawNeeded;

}  // namespace tavik
