// The signal handlers only set a flag (posting events is not async-signal-safe); the main loop,
// which turns at least every 10 ms, turns the flag into SDL_QUIT.
#include "shell/quit_signals_linux.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace tavik {
namespace {

std::atomic<bool> quitAsked{false};
std::atomic<bool> quitting{false};

void OnQuitSignal(int signal) {
  if (signal == SIGTERM && quitting.load()) _exit(0);
  quitAsked.store(true);
}

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TakeQuitSignal() {
  return quitAsked.exchange(false);
}

void MarkQuitting() {
  quitting.store(true);
}

}  // namespace tavik
