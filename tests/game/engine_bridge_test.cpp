// The engine bridge with the real engine library: binding the exports, a missing library or
// export, unloading while a search runs, and the fault guard around a library whose
// initialisation crashes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "bridge/engine_library.h"
#include "bridge/engine_requests.h"
#include "bridge/fault_guard_linux.h"
#include "model/game.h"
#include "model/user_events.h"
#include "shell/program_folder_linux.h"
#include "tests/choice/long_search_position.h"

namespace tavik {
namespace {

// When every test runs in one process, the last one's engine work ends before the library's
// own clean-up runs at exit, as the program's orderly quit makes sure of.
class UnloadEngineAtTheEnd : public testing::Environment {
 public:
  void TearDown() override { UnloadEngine(); }
};
[[maybe_unused]] const testing::Environment* const unloadAtTheEnd =
    testing::AddGlobalTestEnvironment(new UnloadEngineAtTheEnd);

// Each test starts from the real library, loaded, and leaves it so.
class EngineBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { Reload(ProgramFolder() + "/" + kEngineFileName); }
  void TearDown() override { Reload(ProgramFolder() + "/" + kEngineFileName); }

  static void Reload(const std::string& path) {
    UnloadEngine();
    AllowEngineReloadForTesting();
    LoadEngineFrom(path);
  }
};

TEST_F(EngineBridgeTest, RealLibraryBindsItsFiveExports) {
  ASSERT_NE(engine.module.load(), nullptr);
  EXPECT_NE(engine.chooseMoveFn.load(), nullptr);
  EXPECT_NE(engine.evaluateFn.load(), nullptr);
  EXPECT_NE(engine.cancelFn.load(), nullptr);
  EXPECT_NE(engine.registerCallbackFn.load(), nullptr);
  EXPECT_NE(engine.isBusyFn.load(), nullptr);
  EXPECT_TRUE(CancelEngine());
  EXPECT_TRUE(RegisterColumnValueCallback(OnColumnValue));
  EXPECT_EQ(CallEngine(&EngineLibrary::chooseMoveFn, "18"), -1) << "a refused move string";
  EXPECT_EQ(engine.callsInFlight.load(), 0u);
}

TEST_F(EngineBridgeTest, WithoutTheLibraryEveryCallIsRefused) {
  Reload(ProgramFolder() + "/no-such-engine.so");
  EXPECT_EQ(engine.module.load(), nullptr);
  EXPECT_EQ(engine.chooseMoveFn.load(), nullptr);
  EXPECT_EQ(CallEngine(&EngineLibrary::chooseMoveFn, ""), -1);
  EXPECT_EQ(CallEngine(&EngineLibrary::evaluateFn, ""), -1);
  EXPECT_FALSE(CancelEngine());
  EXPECT_FALSE(RegisterColumnValueCallback(OnColumnValue));
  EXPECT_FALSE(EngineBusy());
  Game game;
  game.StartEngineRequest(ChooseMoveRequest);
  EXPECT_EQ(engine.callsInFlight.load(), 0u);
  // Nothing to wait for: far below a second even on a loaded machine or under a sanitizer.
  auto start = std::chrono::steady_clock::now();
  UnloadEngine();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(EngineBridgeTest, LibraryWithoutEvaluateStillChoosesMoves) {
  Reload(ProgramFolder() + "/libpartial_engine_test.so");
  ASSERT_NE(engine.module.load(), nullptr);
  EXPECT_EQ(engine.evaluateFn.load(), nullptr);
  EXPECT_EQ(CallEngine(&EngineLibrary::chooseMoveFn, "4"), 4);
  EXPECT_EQ(CallEngine(&EngineLibrary::evaluateFn, "4"), -1);
  EXPECT_TRUE(CancelEngine());
}

TEST_F(EngineBridgeTest, UnloadingStopsARunningSearchAndWaitsForIt) {
  // Evaluating this position searches for minutes.
  Game game;
  ASSERT_TRUE(game.gameRecord.ReplayMoveString(kLongSearchPosition));
  game.StartEngineRequest(EvaluateRequest);
  auto start = std::chrono::steady_clock::now();
  while (!(engine.isBusyFn.load()() & 0xff)) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  }
  // The search would run for minutes; stopped, it ends within milliseconds. The limit leaves
  // room for a loaded machine and the sanitizers.
  start = std::chrono::steady_clock::now();
  UnloadEngine();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(engine.callsInFlight.load(), 0u) << "the worker has ended";
  EXPECT_EQ(engine.module.load(), nullptr);
  EXPECT_EQ(CallEngine(&EngineLibrary::evaluateFn, ""), -1);
  LoadEngine();
  EXPECT_EQ(engine.module.load(), nullptr) << "no load after the unload";
}

// A request that has gone stale never stops the engine under the current one, and the current
// move request gets its answer. The stand-in engine stops the first call to enter it after a
// Cancel made while it was idle: a stale worker that cancels before it checks whether it is
// still wanted takes the newer request's move.
TEST_F(EngineBridgeTest, StaleRequestNeverStopsTheCurrentMoveRequest) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  Reload(ProgramFolder() + "/libgated_engine_test.so");
  ASSERT_NE(engine.module.load(), nullptr);
  Game game;
  game.gameRecord.mode = TwoPlayers;
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("44"));
  game.StartEngineRequest(EvaluateRequest);
  // Its worker reaches the engine before the next request starts.
  auto start = std::chrono::steady_clock::now();
  while (!(engine.isBusyFn.load()() & 0xff)) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(game.gameRecord.ReplayMoveString("3"));
  game.StartEngineRequest(ChooseMoveRequest);
  uint32_t wanted = game.Request().serial;

  EngineAnswer answer;
  start = std::chrono::steady_clock::now();
  while (answer.serial != wanted) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the current move request lost its answer";
    SDL_Event event;
    if (SDL_PollEvent(&event) && event.type == UserEvents().game) {
      answer = *static_cast<EngineAnswer*>(event.user.data1);
      ReleaseEngineAnswer(event.user.data1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answer.column, 4);
  while (engine.callsInFlight.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  SDL_Quit();
}

TEST(FaultGuardTest, AccessViolationTextShowsBothAddressesAsEightHexDigits) {
  const struct {
    uint64_t instruction;
    FaultAccess access;
    uint64_t address;
    const char* text;
  } cases[] = {
      {0x7f12'3456'9abc'def0, FaultAccess::Write, 0x10,
       "Access Violation error at address 0x9abcdef0\nWrite of address 0x00000010"},
      {0x401000, FaultAccess::Read, 0,
       "Access Violation error at address 0x00401000\n"
       "Read of address 0x00000000"},
      {0xdead, FaultAccess::Execute, 0xdead,
       "Access Violation error at address 0x0000dead\nExecute of address 0x0000dead"},
      {1, FaultAccess::Other, 0xffff'ffff'ffff'ffff,
       "Access Violation error at address 0x00000001\nAccess of address 0xffffffff"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AccessViolationText(c.instruction, c.access, c.address), c.text);
}

TEST(FaultGuardDeathTest, CrashWhileTheEngineLoadsIsReportedAndEndsWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No display in the test: the message box cannot show, the text also goes to stderr.
  EXPECT_EXIT(
      {
        UnloadEngine();
        AllowEngineReloadForTesting();
        LoadEngineFrom(ProgramFolder() + "/libfaulty_engine_test.so");
      },
      testing::ExitedWithCode(1),
      "Access Violation error at address 0x[0-9a-f]{8}\nWrite of address 0x00000010");
}

}  // namespace
}  // namespace tavik
