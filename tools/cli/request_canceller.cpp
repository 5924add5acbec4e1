// The cancelling thread and the Ctrl+C flag it polls.
#include "request_canceller.h"

#include <signal.h>

#include <atomic>
#include <chrono>

namespace cli {

namespace {

std::atomic<bool> InterruptFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only sets the flag: everything else happens on the watching thread.
void OnInterrupt(int) {
  InterruptFlag.store(true);
}

// How often the watcher looks at the Ctrl+C flag.
constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

RequestCanceller::RequestCanceller(EngineLibrary& engine)
    : engine_(engine), watcher_([this] { Watch(); }) {}

RequestCanceller::~RequestCanceller() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  watcher_.join();
}

void RequestCanceller::InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = &OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of standard input returns at once, so a batch stops between lines.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

bool RequestCanceller::Interrupted() {
  return InterruptFlag.load();
}

void RequestCanceller::CancelSoon() {
  {
    std::lock_guard lock(mutex_);
    cancelWanted_ = true;
  }
  changed_.notify_all();
}

void RequestCanceller::Begin() {
  // The engine leaves its abort flag raised after a search ran out of time: lower it first.
  engine_.Cancel();
  std::lock_guard lock(mutex_);
  running_ = true;
  cancelWanted_ = false;
  cancelIssued_ = false;
}

bool RequestCanceller::CancelIssued() {
  std::lock_guard lock(mutex_);
  return cancelIssued_;
}

void RequestCanceller::End() {
  std::unique_lock lock(mutex_);
  running_ = false;
  changed_.wait(lock, [this] { return !cancelling_; });
}

void RequestCanceller::Watch() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    changed_.wait_for(lock, kPollInterval);
    if (!running_ || cancelling_ || !(cancelWanted_ || Interrupted())) continue;
    // A cancel that lands before the request has entered the engine finds it idle; the request
    // stays marked running, so the next round cancels again.
    cancelling_ = true;
    cancelIssued_ = true;
    lock.unlock();
    engine_.Cancel();
    lock.lock();
    cancelling_ = false;
    changed_.notify_all();
  }
}

}  // namespace cli
