// The signal handlers only set a flag and write one byte into a pipe (posting events is not
// async-signal-safe); a thread of its own reads the pipe and wakes the main loop, which turns
// the flag into SDL_QUIT.
#include "shell/quit_signals_linux.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "model/user_events.h"

namespace tavik {
namespace {

std::atomic<bool> quitAsked{false};
std::atomic<bool> quitting{false};
int wakePipe[2] = {-1, -1};

void OnQuitSignal(int signal) {
  if (signal == SIGTERM && quitting.load()) _exit(0);
  quitAsked.store(true);
  int savedErrno = errno;
  if (wakePipe[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);
  }
  errno = savedErrno;
}

// Runs until the process ends.
void WakeOnSignals(int readFd) {
  char bytes[16];
  for (;;) {
    ssize_t n = read(readFd, bytes, sizeof bytes);
    if (n > 0) {
      PostWakeEvent();
    } else if (n == 0 || errno != EINTR) {
      return;
    }
  }
}

}  // namespace

void InstallQuitSignals() {
  // Without the pipe or its thread the main loop still sees the flag when it next wakes.
  if (pipe2(wakePipe, O_CLOEXEC) == 0) {
    fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);  // a handler never blocks on a full pipe
    try {
      std::thread(WakeOnSignals, wakePipe[0]).detach();
    } catch (const std::system_error&) {
      close(wakePipe[0]);
      close(wakePipe[1]);
      wakePipe[0] = wakePipe[1] = -1;
    }
  }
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
