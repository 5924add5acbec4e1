// Single instance through an abstract Unix socket (it vanishes with its process, so no stale
// lock is ever left). Both ends check the other's user through SO_PEERCRED: a socket of the same
// name held by another user is neither obeyed nor answered.
#include "shell/single_instance_linux.h"

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "model/user_events.h"
#include "shell/app_state.h"

namespace tavik {

namespace {

int listenFd = -1;
std::thread listener;

// ":0.0" and ":0" name the same display.
std::string DisplayKey(const char* display, const char* waylandDisplay) {
  if (display && *display) {
    std::string key = display;
    size_t colon = key.rfind(':');
    size_t dot = key.find('.', colon == std::string::npos ? 0 : colon);
    if (colon != std::string::npos && dot != std::string::npos) key.resize(dot);
    return "x" + key;
  }
  if (waylandDisplay && *waylandDisplay) return std::string("w") + waylandDisplay;
  return "none";
}

socklen_t MakeAddress(sockaddr_un& address) {
  std::string name = InstanceSocketName(getuid(), getenv("DISPLAY"), getenv("WAYLAND_DISPLAY"));
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);  // sun_path[0] = 0: abstract
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == getuid();
}

// True when a copy of this user answered (and was asked to come forward).
bool AskRunningCopy(const sockaddr_un& address, socklen_t length) {
  // Non-blocking, so that a copy that has stopped accepting cannot hold this one up.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool asked = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    // The connection is the request; the first copy may close it before anything is sent.
    asked = PeerIsSameUser(fd);
  } else if (errno == EAGAIN) {
    asked = true;  // a copy runs, its queue of requests is full: it is being asked already
  }
  close(fd);
  return asked;
}

void Listen() {
  for (;;) {
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // shut down
    }
    if (PeerIsSameUser(fd)) {
      SDL_Event event{};
      event.type = UserEvents().raiseWindow;
      SDL_PushEvent(&event);
    }
    close(fd);
  }
}

}  // namespace

std::string InstanceSocketName(unsigned uid, const char* display, const char* waylandDisplay) {
  return "tavik-" + std::to_string(uid) + "-" + DisplayKey(display, waylandDisplay);
}

InstanceClaim ClaimSingleInstance() {
  sockaddr_un address;
  socklen_t length = MakeAddress(address);
  // Two copies started together both find no one; the one that loses the bind asks the other.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (AskRunningCopy(address, length)) return InstanceClaim::OtherRunning;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return InstanceClaim::First;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0) {
      listenFd = fd;
      return InstanceClaim::First;
    }
    int error = errno;
    close(fd);
    if (error != EADDRINUSE) return InstanceClaim::First;
    SDL_Delay(20);
  }
  return InstanceClaim::First;
}

void StartInstanceListener() {
  if (listenFd < 0 || listener.joinable() || UserEvents().raiseWindow == 0) return;
  listener = std::thread(Listen);
}

void StopInstanceListener() {
  if (listenFd < 0) return;
  shutdown(listenFd, SHUT_RDWR);  // wakes the blocked accept
  if (listener.joinable()) listener.join();
  close(listenFd);
  listenFd = -1;
}

void RaiseMainWindow() {
  if (!mainWindow) return;
  if (SDL_GetWindowFlags(mainWindow) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(mainWindow);
  SDL_RaiseWindow(mainWindow);
}

}  // namespace tavik
