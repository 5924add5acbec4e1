// zenity and kdialog end with status 0 on OK and 1 when the box is closed otherwise (Escape, the
// window's close button); any other end means the box could not be shown.
#include "shell/message_box_linux.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "files/spawn_linux.h"
#include "shell/quit_signals_linux.h"

namespace tavik {
namespace {

constexpr int kClosedStatuses[] = {0, 1};

// Waits for the box to close, polling so that a quit signal can close it first.
int WaitForBox(pid_t pid) {
  for (;;) {
    int status = 0;
    pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0 && errno != EINTR) return -1;
    if (TakeQuitSignal()) {
      kill(pid, SIGTERM);
      WaitForExit(pid);
      if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
      return 0;
    }
    usleep(20 * 1000);
  }
}

}  // namespace

std::vector<std::string> MessageBoxArguments(const std::string& program, MessageKind kind,
                                             const std::string& caption, const std::string& text) {
  bool error = kind == MessageKind::Error;
  if (program == "kdialog") {
    return {program, "--title", caption, error ? "--error" : "--msgbox", text};
  }
  // Without --no-markup, zenity would read "<" and "&" in the text as markup.
  return {program, error ? "--error" : "--info", "--title=" + caption, "--text=" + text,
          "--no-markup"};
}

bool ShowMessageThroughPrograms(MessageKind kind, const char* caption, const char* text) {
  for (const char* program : kMessageBoxPrograms) {
    pid_t pid = 0;
    if (!SpawnProgram(MessageBoxArguments(program, kind, caption, text), -1, pid)) continue;
    int status = WaitForBox(pid);
    for (int closed : kClosedStatuses) {
      if (status == closed) return true;
    }
  }
  return false;
}

bool ShowMessageBox(MessageKind kind, const char* caption, const char* text, SDL_Window* owner) {
  Uint32 flags = kind == MessageKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, caption, text, owner) == 0) return true;
  return ShowMessageThroughPrograms(kind, caption, text);
}

}  // namespace tavik
