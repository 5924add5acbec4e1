// The real libzentu.so, loaded the way the game loads it: its symbol table, bad input, the request
// gate under real threads, cancellation, and a load without memory for the tables.
#include "engine/library/exports.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/choice/long_search_position.h"
#include "tests/engine/test_positions.h"
#include "tests/engine/thread_cpu_time.h"

namespace {

struct Engine {
  void* handle = nullptr;
  int32_t (*IsBusy)() = nullptr;
  int32_t (*Evaluate)(const char*) = nullptr;
  void (*RegisterEvaluationCallback)(ZentuEvaluationCallback) = nullptr;
  uint8_t (*Cancel)() = nullptr;
  int32_t (*ChooseMove)(const char*) = nullptr;

  bool Load() {
    handle = dlopen(ZENTU_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    IsBusy = reinterpret_cast<decltype(IsBusy)>(dlsym(handle, "IsBusy"));
    Evaluate = reinterpret_cast<decltype(Evaluate)>(dlsym(handle, "Evaluate"));
    RegisterEvaluationCallback = reinterpret_cast<decltype(RegisterEvaluationCallback)>(
        dlsym(handle, "RegisterEvaluationCallback"));
    Cancel = reinterpret_cast<decltype(Cancel)>(dlsym(handle, "Cancel"));
    ChooseMove = reinterpret_cast<decltype(ChooseMove)>(dlsym(handle, "ChooseMove"));
    return IsBusy && Evaluate && RegisterEvaluationCallback && Cancel && ChooseMove;
  }
};

// Reports received through the callback; the callback may run on any request thread.
std::mutex ReportsMutex;
std::vector<std::pair<int32_t, int32_t>> Reports;

void Record(int32_t column, int32_t value) {
  std::lock_guard lock(ReportsMutex);
  Reports.emplace_back(column, value);
}

size_t ReportCount() {
  std::lock_guard lock(ReportsMutex);
  return Reports.size();
}

Engine* LoadedEngine = nullptr;

class Exports : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(engine_.Load()) << dlerror();
    LoadedEngine = &engine_;
  }
  void SetUp() override {
    ASSERT_NE(engine_.handle, nullptr);
    std::lock_guard lock(ReportsMutex);
    Reports.clear();
  }
  void TearDown() override {
    engine_.RegisterEvaluationCallback(nullptr);
    engine_.Cancel();
  }
  static Engine engine_;
};
Engine Exports::engine_;

TEST_F(Exports, OnlyTheExportsAreVisible) {
  FILE* pipe = popen("nm -D --defined-only '" ZENTU_LIBRARY_PATH "'", "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char address[64], type[8], name[512];
  while (std::fscanf(pipe, "%63s %7s %511s", address, type, name) == 3) symbols.insert(name);
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(symbols, (std::set<std::string>{"Cancel", "ChooseMove", "Evaluate", "IsBusy",
                                            "RegisterEvaluationCallback", "ScoreColumns"}));
}

TEST_F(Exports, RefusedMoveStringsReportNothing) {
  engine_.RegisterEvaluationCallback(&Record);
  const char* refused[] = {
      nullptr,   "8",       "0",        "4x",      "1234567 ",
      "1111111", "1212121", "12121213", "1122334", "4444444444444444444444444444444444444444444",
  };
  for (const char* moves : refused) {
    EXPECT_EQ(engine_.ChooseMove(moves), -1) << (moves ? moves : "null");
    EXPECT_EQ(engine_.Evaluate(moves), -1) << (moves ? moves : "null");
    EXPECT_EQ(ReportCount(), 0u) << (moves ? moves : "null");
  }
  EXPECT_EQ(engine_.IsBusy(), 0);
}

TEST_F(Exports, FullBoardReportsEveryColumnFull) {
  engine_.RegisterEvaluationCallback(&Record);
  EXPECT_EQ(engine_.ChooseMove(zentu::kFullDrawnBoard), -1);
  Reports.clear();
  EXPECT_EQ(engine_.Evaluate(zentu::kFullDrawnBoard), -1);
  std::lock_guard lock(ReportsMutex);
  EXPECT_EQ(Reports, (std::vector<std::pair<int32_t, int32_t>>{
                         {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
}

// Holds the first callback of a request until the test lets it go.
struct Latch {
  std::mutex mutex;
  std::condition_variable changed;
  bool inside = false;
  bool released = false;
  int32_t nestedAnswer = 0;
};
Latch* ActiveLatch = nullptr;

void HoldInCallback(int32_t, int32_t) {
  Latch& latch = *ActiveLatch;
  std::unique_lock lock(latch.mutex);
  if (latch.inside) return;
  latch.inside = true;
  latch.changed.notify_all();
  latch.changed.wait(lock, [&] { return latch.released; });
}

TEST_F(Exports, GateRefusesASecondRequestAtOnce) {
  Latch latch;
  ActiveLatch = &latch;
  engine_.RegisterEvaluationCallback(&HoldInCallback);
  EXPECT_EQ(engine_.IsBusy(), 0);
  std::thread request([] { EXPECT_EQ(engine_.Evaluate(zentu::kFullDrawnBoard), -1); });
  {
    std::unique_lock lock(latch.mutex);
    latch.changed.wait(lock, [&] { return latch.inside; });
  }
  EXPECT_EQ(engine_.IsBusy(), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(engine_.ChooseMove(""), -1);
  EXPECT_EQ(engine_.Evaluate(""), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(engine_.IsBusy(), 1);
  {
    std::lock_guard lock(latch.mutex);
    latch.released = true;
  }
  latch.changed.notify_all();
  request.join();
  EXPECT_EQ(engine_.IsBusy(), 0);
  EXPECT_EQ(engine_.Cancel(), 1);
  ActiveLatch = nullptr;
}

// A request made from inside the callback runs on the request's own thread, inside the gate.
std::atomic<int32_t> NestedAnswer{0};
void RequestFromCallback(int32_t, int32_t) {
  NestedAnswer = LoadedEngine->ChooseMove("") + 10 * LoadedEngine->Evaluate("");
}

TEST_F(Exports, RequestFromInsideTheCallbackIsRefused) {
  NestedAnswer = 0;
  engine_.RegisterEvaluationCallback(&RequestFromCallback);
  EXPECT_EQ(engine_.Evaluate(zentu::kFullDrawnBoard), -1);
  EXPECT_EQ(NestedAnswer, -11);
  EXPECT_EQ(engine_.IsBusy(), 0);
}

// Waits until the request on thread is inside the engine and deep in its search: its thread has
// spent more CPU time than the cheap classification before the search needs, so a cancel meets the
// search itself. Measured in CPU time, so a loaded machine only makes the wait longer. False when
// the request ends first or nothing happens within a generous deadline.
bool WaitUntilSearching(std::thread& thread, const std::future<int32_t>& answer) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return false;
    if (LoadedEngine->IsBusy() == 1 &&
        zentu::CpuTimeOf(thread.native_handle()) >= std::chrono::milliseconds(50)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Both requests, started on a position whose search lasts many seconds, stop when cancelled:
// they return -1 saying why, and the abort flag is down again for the next request.
TEST_F(Exports, CancelStopsARunningRequest) {
  struct Request {
    const char* name;
    int32_t (*Engine::*call)(const char*);
  };
  for (const Request& r :
       {Request{"ChooseMove", &Engine::ChooseMove}, Request{"Evaluate", &Engine::Evaluate}}) {
    SCOPED_TRACE(r.name);
    ::testing::internal::CaptureStderr();
    std::promise<int32_t> answer;
    auto result = answer.get_future();
    std::thread request([&] { answer.set_value((engine_.*r.call)(kLongSearchPosition)); });
    const bool searching = WaitUntilSearching(request, result);
    EXPECT_TRUE(searching) << "the request ended, or never began, before it could be cancelled";
    EXPECT_EQ(engine_.Cancel(), 1);
    EXPECT_EQ(engine_.IsBusy(), 0);
    // Cancel waits for the request to leave the engine; the thread then only hands the answer over.
    EXPECT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    request.join();
    EXPECT_EQ(result.get(), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (searching) {
      EXPECT_EQ(said, "Operation aborted\n");
    }

    // The abort flag is down again: the next requests run normally.
    engine_.RegisterEvaluationCallback(&Record);
    EXPECT_EQ(engine_.Evaluate("2252576253462244111563365343671351441"), -1);
    EXPECT_GE(ReportCount(), 1u);
    EXPECT_EQ(engine_.ChooseMove("445566") % 4, 3);  // 3 or 7
    engine_.RegisterEvaluationCallback(nullptr);
    std::lock_guard lock(ReportsMutex);
    Reports.clear();
  }
}

TEST_F(Exports, CancelWhileIdleReturnsAtOnce) {
  EXPECT_EQ(engine_.Cancel(), 1);
  EXPECT_EQ(engine_.Cancel(), 1);
  EXPECT_EQ(engine_.IsBusy(), 0);
}

// Many requests from two threads at once: never two inside together, and afterwards the engine is
// idle, so Cancel returns.
TEST_F(Exports, ConcurrentRequestsLeaveTheGateIdle) {
  std::atomic<int32_t> inside{0};
  std::atomic<bool> overlapped{false};
  auto hammer = [&] {
    for (int32_t i = 0; i < 3000; ++i) engine_.Evaluate(zentu::kFullDrawnBoard);
  };
  static std::atomic<int32_t>* Inside;
  static std::atomic<bool>* Overlapped;
  Inside = &inside;
  Overlapped = &overlapped;
  engine_.RegisterEvaluationCallback([](int32_t, int32_t) {
    if (Inside->fetch_add(1) != 0) *Overlapped = true;
    Inside->fetch_sub(1);
  });
  std::thread a(hammer), b(hammer);
  std::thread watcher([&] {
    for (int32_t i = 0; i < 3000; ++i) engine_.IsBusy();
  });
  a.join();
  b.join();
  watcher.join();
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(engine_.IsBusy(), 0);
  std::promise<uint8_t> cancelled;
  std::thread([&] { cancelled.set_value(engine_.Cancel()); }).detach();
  auto result = cancelled.get_future();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), 1);
}

// Sanitizers reserve more address space than the cap allows, so their builds leave this case out.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Caps the address space well below what the tables need, loads the library and makes requests;
// exits 0 when it loaded and every request failed cleanly.
[[noreturn]] void LoadWithoutMemory() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t cap = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256u << 20);
  const rlimit limit{cap, cap};
  setrlimit(RLIMIT_AS, &limit);
  Engine engine;
  if (!engine.Load()) _exit(2);
  engine.RegisterEvaluationCallback(&Record);
  const bool failed = engine.ChooseMove("") == -1 && engine.Evaluate("111111") == -1 &&
                      engine.ChooseMove("4") == -1 && ReportCount() == 0 && engine.Cancel() == 1;
  _exit(failed ? 0 : 1);
}

// Without memory for the transposition table the library still loads, and every request fails
// cleanly, saying why once. Runs in a fresh process.
TEST(ExportsWithoutMemory, RequestsFailCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadWithoutMemory(), ::testing::ExitedWithCode(0), "transposition table unavailable");
}
#endif

}  // namespace

// A full board is a draw: evaluating it must not leave the table saying otherwise, which the
// positions before it would then inherit.
TEST_F(Exports, EvaluatingAFullBoardStoresNothingFalse) {
  constexpr const char* kOneLeft = "44276122537725234254556347417537166663131";
  constexpr const char* kFull = "442761225377252342545563474175371666631311";
  constexpr const char* kTwoLeft = "4427612253772523425455634741753716666313";
  engine_.RegisterEvaluationCallback(&Record);
  const auto valuesOf = [this](const char* moves) {
    {
      std::lock_guard lock(ReportsMutex);
      Reports.clear();
    }
    engine_.Evaluate(moves);
    std::lock_guard lock(ReportsMutex);
    std::array<int32_t, 7> values{};
    for (auto [column, value] : Reports) {
      if (values[column - 1] == 0) values[column - 1] = value;
    }
    return values;
  };
  const std::array<int32_t, 7> oneLeft = valuesOf(kOneLeft);
  EXPECT_EQ(oneLeft, (std::array<int32_t, 7>{-1, 2, 2, 2, 2, 2, 2}));
  const std::array<int32_t, 7> twoLeft = valuesOf(kTwoLeft);
  EXPECT_EQ(valuesOf(kFull), (std::array<int32_t, 7>{2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(valuesOf(kOneLeft), oneLeft);
  EXPECT_EQ(valuesOf(kTwoLeft), twoLeft);
}
