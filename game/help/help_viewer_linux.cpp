// The help thread runs the first browser opener that is installed and waits for it, so that
// the game's main loop never does.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/spawn_linux.h"
#include "help/help_viewer.h"

namespace tavik {

namespace {

// Body of the help thread; `data` is the page's URL, which the thread owns.
int ShowHelp(void* data) {
  std::unique_ptr<std::string> url(static_cast<std::string*>(data));
  for (const char* opener : kHelpOpeners) {
    pid_t pid = 0;
    if (!SpawnProgram({opener, *url}, -1, pid)) continue;
    if (WaitForExit(pid) == 0) return 1;
  }
  return 0;
}

}  // namespace

std::string HelpPagePath() {
  static const std::string path = [] {
    char* folder = SDL_GetBasePath();
    if (!folder) return std::string();
    std::string result = std::string(folder) + kHelpPageName;
    SDL_free(folder);
    return result;
  }();
  return path;
}

std::string FileUrl(const std::string& path) {
  std::string url = "file://";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

bool HelpOpenerInstalled() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry is the working folder.
    std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
    for (const char* opener : kHelpOpeners) {
      if (access((folder + "/" + opener).c_str(), X_OK) == 0) return true;
    }
    start = end + 1;
  }
  return false;
}

bool OpenHelp() {
  std::string path = HelpPagePath();
  if (path.empty()) return false;
  auto* url = new std::string(FileUrl(path));
  SDL_Thread* thread = SDL_CreateThread(ShowHelp, "Help", url);
  if (!thread) {
    delete url;
    return false;
  }
  SDL_DetachThread(thread);
  return true;
}

}  // namespace tavik
