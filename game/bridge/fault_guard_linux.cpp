// The signal handlers only note what happened and jump back out of dlopen (sigsetjmp and
// siglongjmp); the message box is shown from there, outside the handler, where it is safe to
// call the windowing library. A fault on another thread in that short time cannot jump to the
// loading thread's stack; it writes the text and ends the process from the handler.
#include "bridge/fault_guard_linux.h"

#include <SDL.h>
#include <dlfcn.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "shell/message_box_linux.h"

namespace tavik {
namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int kGuardCount = sizeof kGuardedSignals / sizeof kGuardedSignals[0];

struct FaultReport {
  int signal = 0;
  uint64_t instruction = 0;
  uint64_t address = 0;
  FaultAccess access = FaultAccess::Other;
};

sigjmp_buf faultJump;
pid_t loadingThread = 0;
struct sigaction previousActions[kGuardCount];
FaultReport report;

FaultReport ReadFault(int signal, const siginfo_t* info, const void* context) {
  FaultReport fault;
  fault.signal = signal;
  fault.address = reinterpret_cast<uintptr_t>(info->si_addr);
  const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  fault.instruction = static_cast<uint64_t>(machine->gregs[REG_RIP]);
  if (signal == SIGSEGV) {
    // The page-fault error code: bit 4 an instruction fetch, bit 1 a write.
    uint64_t error = static_cast<uint64_t>(machine->gregs[REG_ERR]);
    fault.access = (error & 0x10)   ? FaultAccess::Execute
                   : (error & 0x02) ? FaultAccess::Write
                                    : FaultAccess::Read;
  }
#elif defined(__aarch64__)
  fault.instruction = machine->pc;
#else
  (void)machine;
#endif
  return fault;
}

// Hexadecimal of the low 32 bits into `out` (8 characters), without library calls.
void PutHex32(char* out, uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 7; i >= 0; --i) {
    out[i] = kDigits[value & 0xf];
    value >>= 4;
  }
}

const char* AccessWord(FaultAccess access) {
  switch (access) {
    case FaultAccess::Read:
      return "Read";
    case FaultAccess::Write:
      return "Write";
    case FaultAccess::Execute:
      return "Execute";
    default:
      return "Access";
  }
}

bool IsAccessViolation(int signal) {
  return signal == SIGSEGV || signal == SIGBUS;
}

// Async-signal-safe: only write and _exit.
[[noreturn]] void EndFromHandler(const FaultReport& fault) {
  char text[128];
  size_t length = 0;
  auto append = [&](const char* part) {
    while (*part && length < sizeof text) text[length++] = *part++;
  };
  if (IsAccessViolation(fault.signal)) {
    char instruction[9] = {};
    char address[9] = {};
    PutHex32(instruction, fault.instruction);
    PutHex32(address, fault.address);
    append("Access Violation error at address 0x");
    append(instruction);
    append("\n");
    append(AccessWord(fault.access));
    append(" of address 0x");
    append(address);
  } else {
    append(kEngineErrorText);
  }
  append("\n");
  ssize_t ignored = write(STDERR_FILENO, text, length);
  (void)ignored;
  _exit(1);
}

void OnFault(int signal, siginfo_t* info, void* context) {
  FaultReport fault = ReadFault(signal, info, context);
  if (gettid() != loadingThread) EndFromHandler(fault);
  report = fault;
  siglongjmp(faultJump, 1);
}

void InstallGuard() {
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kGuardCount; ++i) {
    sigaction(kGuardedSignals[i], &action, &previousActions[i]);
  }
}

void RemoveGuard() {
  for (int i = 0; i < kGuardCount; ++i) sigaction(kGuardedSignals[i], &previousActions[i], nullptr);
}

// The library's initialisation cannot be resumed once we have jumped out of it, so every path
// ends the process; _exit, because the half-loaded library's clean-up must not run.
[[noreturn]] void ReportFault(const FaultReport& fault) {
  if (IsAccessViolation(fault.signal)) {
    std::string text = AccessViolationText(fault.instruction, fault.access, fault.address);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    ShowMessageBox(MessageKind::Error, "Tavik", text.c_str(), nullptr);
    _exit(1);
  }
  std::fprintf(stderr, "%s\n", kEngineErrorText);
  std::fflush(stderr);
  enum { kAbort, kRetry, kIgnore };
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAbort, "Abort"},
      {0, kRetry, "Retry"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kIgnore, "Ignore"},
  };
  const SDL_MessageBoxData box = {
      SDL_MESSAGEBOX_ERROR, nullptr, "Tavik", kEngineErrorText, 3, buttons, nullptr};
  int chosen = kAbort;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    // The desktop programs' boxes have only OK: the fault ends the program, as Abort does.
    ShowMessageThroughPrograms(MessageKind::Error, "Tavik", kEngineErrorText);
    chosen = kAbort;
  }
  if (chosen != kAbort) {
    // Retry and Ignore pass the fault on to whatever handled it before the guard.
    raise(fault.signal);
  }
  _exit(1);
}

}  // namespace

std::string AccessViolationText(uint64_t instruction, FaultAccess access, uint64_t address) {
  char first[9] = {};
  char second[9] = {};
  PutHex32(first, instruction);
  PutHex32(second, address);
  return std::string("Access Violation error at address 0x") + first + "\n" + AccessWord(access) +
         " of address 0x" + second;
}

void* LoadUnderFaultGuard(const char* path) {
  loadingThread = gettid();
  if (sigsetjmp(faultJump, 1) != 0) {
    RemoveGuard();
    ReportFault(report);
  }
  InstallGuard();
  void* module = dlopen(path, RTLD_NOW);
  RemoveGuard();
  return module;
}

}  // namespace tavik
