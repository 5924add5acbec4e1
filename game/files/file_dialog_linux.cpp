// The desktop file dialog as a child process. The program is started directly with an argument
// vector (no shell), its answer read from a pipe by a waiting thread, and handed to the main
// thread as an event of its own; the main loop keeps drawing meanwhile.
#include <SDL_syswm.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "files/file_dialog.h"
#include "files/path_prompt.h"
#include "files/spawn_linux.h"
#include "model/user_events.h"
#include "shell/app_state.h"

namespace tavik {

namespace {

constexpr int kCancelledStatus = 1;  // both programs' answer when the person cancels

struct DialogAnswer {
  bool exited = false;  // ended normally, with `status`
  int status = 0;
  std::string output;
};

// The dialog that is open, if any. Touched on the main thread, except `pid`, which the waiting
// thread clears under `pidLock` when it reaps the child.
struct RunningDialog {
  bool open = false;
  FileDialogKind kind = FileDialogKind::Load;
  FileDialogHandler handler = nullptr;
  size_t program = 0;  // index into kDialogPrograms
  std::thread waiter;
  std::mutex pidLock;
  pid_t pid = 0;
  bool closing = false;  // the game is ending: no answer is wanted any more (under pidLock)
};

RunningDialog dialog;

unsigned long OwnerWindow() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!mainWindow || !SDL_GetWindowWMInfo(mainWindow, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

std::string WorkingFolder() {
  char folder[PATH_MAX];
  return getcwd(folder, sizeof folder) ? folder : ".";
}

void Wait(pid_t pid, int outputFd) {
  auto* answer = new DialogAnswer;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(outputFd, buffer, sizeof buffer);
    if (n > 0) {
      if (answer->output.size() < 65536) answer->output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(outputFd);
  // Wait for the end without reaping, so that the process id stays taken until the main thread
  // can no longer signal it.
  siginfo_t info{};
  while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  bool closing;
  {
    std::lock_guard<std::mutex> lock(dialog.pidLock);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
      answer->exited = true;
      answer->status = WEXITSTATUS(status);
    }
    dialog.pid = 0;
    closing = dialog.closing;
  }
  if (closing) {
    delete answer;
    return;
  }
  SDL_Event event{};
  event.type = UserEvents().fileDialogAnswer;
  event.user.data1 = answer;
  if (SDL_PushEvent(&event) != 1) delete answer;
}

// The game is ending: a dialog left open would outlive it.
void CloseDialogAtExit() {
  {
    std::lock_guard<std::mutex> lock(dialog.pidLock);
    dialog.closing = true;
    if (dialog.pid > 0) kill(dialog.pid, SIGTERM);
  }
  if (dialog.waiter.joinable()) dialog.waiter.join();
  // An answer that arrived just before the end and was never handled.
  uint32_t answerEvent = UserEvents().fileDialogAnswer;
  if (answerEvent != 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, answerEvent, answerEvent) == 1) {
      delete static_cast<DialogAnswer*>(event.user.data1);
    }
  }
}

// Starts program `index` of kDialogPrograms, or the next one that can be started.
bool StartDialogProgram(size_t index) {
  static bool exitHookSet = false;
  if (!exitHookSet) {
    std::atexit(CloseDialogAtExit);
    exitHookSet = true;
  }
  unsigned long owner = OwnerWindow();
  for (; index < std::size(kDialogPrograms); ++index) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = 0;
    bool started =
        SpawnProgram(DialogArguments(kDialogPrograms[index], dialog.kind, owner), pipeFds[1], pid);
    close(pipeFds[1]);
    if (!started) {
      close(pipeFds[0]);
      continue;  // not installed here: try the next one
    }
    if (dialog.waiter.joinable()) dialog.waiter.join();
    dialog.program = index;
    dialog.pid = pid;
    dialog.waiter = std::thread(Wait, pid, pipeFds[0]);
    return true;
  }
  return false;
}

// The person's path from a dialog's answer (one line).
std::string AnsweredPath(const std::string& output) {
  std::string path = output;
  if (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}

void Finish(const std::string& path) {
  dialog.open = false;
  FileDialogHandler handler = dialog.handler;
  dialog.handler = nullptr;
  if (handler) handler(dialog.kind, path);
}

void PromptFinished(FileDialogKind, const std::string& path) {
  Finish(path);
}

}  // namespace

std::vector<std::string> DialogArguments(const std::string& program, FileDialogKind kind,
                                         unsigned long owner) {
  bool save = kind == FileDialogKind::Save;
  std::string title = save ? "Save game" : "Load game";
  if (program == "kdialog") {
    std::vector<std::string> arguments = {program, "--title", title};
    if (owner) arguments.insert(arguments.end(), {"--attach", std::to_string(owner)});
    arguments.push_back(save ? "--getsavefilename" : "--getopenfilename");
    arguments.push_back(WorkingFolder());
    arguments.push_back("*.4gp|Connect 4 Files (*.4gp)\n*|All Files (*.*)");
    return arguments;
  }
  std::vector<std::string> arguments = {program, "--file-selection", "--title=" + title};
  if (save) arguments.push_back("--save");
  if (owner) {
    arguments.push_back("--attach=" + std::to_string(owner));
    arguments.push_back("--modal");
  }
  arguments.push_back("--file-filter=Connect 4 Files (*.4gp) | *.4gp");
  arguments.push_back("--file-filter=All Files (*.*) | *");
  return arguments;
}

bool AskForPath(FileDialogKind kind, FileDialogHandler handler) {
  if (FileDialogOpen()) return false;
  dialog.open = true;
  dialog.kind = kind;
  dialog.handler = handler;
  // Without a type of its own the answer could not reach the game: type the path instead.
  if (UserEvents().fileDialogAnswer == 0 || !StartDialogProgram(0)) {
    StartPathPrompt(kind, PromptFinished);
  }
  return true;
}

bool FileDialogOpen() {
  return dialog.open;
}

bool HandleFileDialogEvent(const SDL_Event& event) {
  uint32_t answerEvent = UserEvents().fileDialogAnswer;
  if (answerEvent == 0 || event.type != answerEvent) return false;
  std::unique_ptr<DialogAnswer> answer(static_cast<DialogAnswer*>(event.user.data1));
  if (dialog.waiter.joinable()) dialog.waiter.join();
  if (!dialog.open || !answer) return true;
  if (answer->exited && answer->status == 0) {
    Finish(AnsweredPath(answer->output));
  } else if (answer->exited && answer->status == kCancelledStatus) {
    Finish("");
  } else if (!StartDialogProgram(dialog.program + 1)) {
    // This dialog could not be shown (no display for it, or it crashed): type the path instead.
    StartPathPrompt(dialog.kind, PromptFinished);
  }
  return true;
}

}  // namespace tavik
