// Fuzzes the engine library's exports through the real libzentu.so, as the game loads it:
// arbitrary bytes as move strings for ChooseMove, Evaluate and ScoreColumns, while a second thread
// calls Cancel at a moment the input chooses, or starts a competing request. Every answer must be
// in range, every reported value one of the four, a failed ScoreColumns must write nothing, and
// the engine must be idle and usable afterwards.
//
// Input: byte 0 the request and what the other thread does, byte 1 its delay, the rest the
// move string (up to the first zero byte, as a C string ends).
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "reference_game.h"

namespace {

struct Exports {
  int32_t (*isBusy)();
  int32_t (*evaluate)(const char*);
  void (*registerCallback)(void (*)(int32_t, int32_t));
  uint8_t (*cancel)();
  int32_t (*chooseMove)(const char*);
  int32_t (*scoreColumns)(const char*, int32_t*);
};
Exports zentu;

[[noreturn]] void Fault(const char* what, const std::string& moves, long detail) {
  std::fprintf(stderr, "engine_exports_fuzzer: %s (%ld) for \"%s\"\n", what, detail, moves.c_str());
  std::abort();
}

template <typename Function>
Function Bind(void* library, const char* name) {
  auto function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) {
    std::fprintf(stderr, "engine_exports_fuzzer: libzentu.so lacks %s\n", name);
    std::exit(1);
  }
  return function;
}

// What the request thread checks the callback's reports against.
std::string currentMoves;
reliability::ReferenceGame currentGame;
bool currentAccepted = false;
std::thread::id requestThread;
// A competing request from the other thread reports its own position on its own thread.
bool competing = false;

void OnColumnValue(int32_t column, int32_t value) {
  if (!competing && std::this_thread::get_id() != requestThread) {
    Fault("callback on another thread than the request's", currentMoves, column);
  }
  if (column < 1 || column > 7) Fault("callback for a column out of range", currentMoves, column);
  if (value != 1 && value != -2 && value != -1 && value != 2) {
    Fault("callback with an unknown value", currentMoves, value);
  }
  if (!competing && currentAccepted && (value == 2) != (currentGame.Height(column - 1) == 6)) {
    Fault("callback says full for a column that is not, or the other way", currentMoves, column);
  }
}

// The other thread: after the delay the input chose, cancels or competes; after the time
// budget it cancels until the request has returned, so that no input searches for long.
class Interferer {
 public:
  enum Kind { kNone, kCancel, kCompete };

  Interferer() : thread_([this] { Loop(); }) {}

  void Begin(Kind kind, std::chrono::microseconds delay) {
    std::lock_guard lock(mutex_);
    kind_ = kind;
    delay_ = delay;
    running_ = true;
    ++round_;
    changed_.notify_all();
  }

  void End() {
    std::unique_lock lock(mutex_);
    running_ = false;
    changed_.notify_all();
    // Until the thread has taken up this round and finished it: a round it has not yet seen
    // would otherwise run into the next input.
    changed_.wait(lock, [this] { return finished_ == round_; });
  }

 private:
  static constexpr std::chrono::milliseconds kBudget{60};

  void Loop() {
    std::unique_lock lock(mutex_);
    uint64_t seen = 0;
    for (;;) {
      changed_.wait(lock, [&] { return round_ != seen; });
      seen = round_;
      const Kind kind = kind_;
      const auto delay = delay_;
      const auto start = std::chrono::steady_clock::now();
      lock.unlock();
      std::this_thread::sleep_for(delay);
      if (kind == kCancel && zentu.cancel() != 1) Fault("Cancel did not return 1", "", 0);
      if (kind == kCompete) {
        const int32_t answer = zentu.chooseMove("4");
        if (answer != -1 && (answer < 1 || answer > 7)) Fault("competing answer", "4", answer);
      }
      lock.lock();
      while (running_) {
        if (std::chrono::steady_clock::now() - start < kBudget) {
          changed_.wait_for(lock, std::chrono::milliseconds(2));
          continue;
        }
        lock.unlock();
        zentu.cancel();
        lock.lock();
        changed_.wait_for(lock, std::chrono::milliseconds(1));
      }
      finished_ = seen;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  Kind kind_ = kNone;
  std::chrono::microseconds delay_{0};
  bool running_ = false;
  uint64_t round_ = 0;
  uint64_t finished_ = 0;
  std::thread thread_;
};
Interferer* interferer = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  void* library = dlopen(ZENTU_LIBRARY_PATH, RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "engine_exports_fuzzer: %s\n", dlerror());
    std::exit(1);
  }
  zentu.isBusy = Bind<decltype(zentu.isBusy)>(library, "IsBusy");
  zentu.evaluate = Bind<decltype(zentu.evaluate)>(library, "Evaluate");
  zentu.registerCallback =
      Bind<decltype(zentu.registerCallback)>(library, "RegisterEvaluationCallback");
  zentu.cancel = Bind<decltype(zentu.cancel)>(library, "Cancel");
  zentu.chooseMove = Bind<decltype(zentu.chooseMove)>(library, "ChooseMove");
  zentu.scoreColumns = Bind<decltype(zentu.scoreColumns)>(library, "ScoreColumns");
  interferer = new Interferer;  // lives until the process ends
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  const auto delay = std::chrono::microseconds(data[1] * 40);
  currentMoves.assign(reinterpret_cast<const char*>(data + 2), size - 2);
  currentMoves.resize(std::char_traits<char>::length(currentMoves.c_str()));

  // The referee's view: a position to move in only when every character is a legal move.
  currentGame = reliability::ReferenceGame();
  currentAccepted = true;
  for (char c : currentMoves) {
    if (c < '1' || c > '7' || !currentGame.Play(c - '1') || currentGame.Won()) {
      currentAccepted = false;
      break;
    }
  }

  requestThread = std::this_thread::get_id();
  zentu.registerCallback((mode & 0x10) ? nullptr : OnColumnValue);
  if (zentu.cancel() != 1) Fault("Cancel between requests did not return 1", currentMoves, 0);

  const Interferer::Kind kind = static_cast<Interferer::Kind>((mode >> 1) % 3);
  competing = kind == Interferer::kCompete;
  interferer->Begin(kind, delay);
  int32_t answer;
  if (mode & 0x20) {
    // Never a score: shows what was not written.
    constexpr int32_t kUntouched = 12345;
    int32_t scores[7] = {kUntouched, kUntouched, kUntouched, kUntouched,
                         kUntouched, kUntouched, kUntouched};
    answer = zentu.scoreColumns(currentMoves.c_str(), scores);
    if (answer != 0 && answer != -1) Fault("ScoreColumns answered", currentMoves, answer);
    if (answer == 0 && !currentAccepted) {
      Fault("ScoreColumns answered a refused string", currentMoves, answer);
    }
    for (int c = 0; c < 7; ++c) {
      if (answer == -1 && scores[c] != kUntouched) {
        Fault("a failed ScoreColumns wrote a score", currentMoves, scores[c]);
      }
      if (answer != 0) continue;
      const bool full = currentGame.Height(c) == 6;
      if (full != (scores[c] == 100) || (!full && (scores[c] < -21 || scores[c] > 21))) {
        Fault("ScoreColumns wrote a score out of range", currentMoves, scores[c]);
      }
    }
  } else if (mode & 1) {
    answer = zentu.evaluate(currentMoves.c_str());
    if (answer != -1) Fault("Evaluate did not return -1", currentMoves, answer);
  } else {
    answer = zentu.chooseMove(currentMoves.c_str());
    if (answer != -1) {
      if (!currentAccepted) Fault("ChooseMove answered a refused string", currentMoves, answer);
      if (!currentGame.Playable(answer - 1)) {
        Fault("ChooseMove answered an unplayable column", currentMoves, answer);
      }
    }
  }
  interferer->End();

  if (zentu.cancel() != 1) Fault("Cancel after the request did not return 1", currentMoves, 0);
  if (zentu.isBusy() != 0) Fault("IsBusy after every request has ended", currentMoves, 1);
  zentu.registerCallback(nullptr);
  return 0;
}
