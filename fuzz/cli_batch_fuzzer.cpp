// Fuzzes the batch input of zentu-cli: the program's own main runs on arbitrary standard input
// ("batch choose" or "batch evaluate"), with the real libzentu.so beside the fuzzer. It must
// end with status 0 or 1 and never crash; requests that would search for long are cancelled
// through the engine's own Cancel after a short budget, as a second caller would.
//
// Input: byte 0 picks the command and --complete, the rest is standard input.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

// zentu-cli's entry point, compiled under this name into the fuzzer.
int ZentuCliMain(int argc, char** argv);

namespace {

uint8_t (*engineCancel)() = nullptr;
std::atomic<bool> running{false};
std::atomic<int64_t> startedMs{0};

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Cancels whatever the engine runs once an input has had its budget, until the input ends.
void BudgetKeeper() {
  constexpr int64_t kBudgetMs = 100;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (running.load() && NowMs() - startedMs.load() > kBudgetMs) engineCancel();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The program finds the engine beside itself; the fuzzer holds it loaded for every run.
  void* library = dlopen(ZENTU_LIBRARY_PATH, RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "cli_batch_fuzzer: %s\n", dlerror());
    std::exit(1);
  }
  engineCancel = reinterpret_cast<uint8_t (*)()>(dlsym(library, "Cancel"));
  std::thread(BudgetKeeper).detach();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool choose = data[0] & 1;
  const bool complete = data[0] & 2;
  std::istringstream input(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::streambuf* saved = std::cin.rdbuf(input.rdbuf());

  char program[] = "zentu-cli";
  char completeOption[] = "--complete";
  char batch[] = "batch";
  char chooseCommand[] = "choose";
  char evaluateCommand[] = "evaluate";
  char* argv[5] = {program};
  int argc = 1;
  if (complete) argv[argc++] = completeOption;
  argv[argc++] = batch;
  argv[argc++] = choose ? chooseCommand : evaluateCommand;
  argv[argc] = nullptr;

  startedMs = NowMs();
  running = true;
  const int status = ZentuCliMain(argc, argv);
  running = false;
  std::fflush(stdout);
  std::cin.rdbuf(saved);
  std::cin.clear();
  if (status != 0 && status != 1) {
    std::fprintf(stderr, "cli_batch_fuzzer: zentu-cli ended with status %d\n", status);
    std::abort();
  }
  return 0;
}
