// The order in which the game's requests reach the engine, seen by a stand-in library that logs
// every call: a newer request stops the one in the engine, and a request superseded before it
// got there never reaches the engine at all.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "bridge/engine_library.h"
#include "model/game.h"
#include "model/user_events.h"
#include "shell/program_folder_linux.h"

namespace tavik {
namespace {

using namespace std::chrono_literals;

class EngineRequestOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Reload(ProgramFolder() + "/libcounting_engine_test.so");
    void* module = engine.module.load();
    ASSERT_NE(module, nullptr);
    log_ = reinterpret_cast<void (*)(char*, int32_t)>(dlsym(module, "StandInCallLog"));
    cancels_ = reinterpret_cast<int32_t (*)()>(dlsym(module, "StandInCancels"));
    hold_ = reinterpret_cast<void (*)(int32_t)>(dlsym(module, "StandInHold"));
    reset_ = reinterpret_cast<void (*)()>(dlsym(module, "StandInReset"));
    ASSERT_TRUE(log_ && cancels_ && hold_ && reset_);
    reset_();
    game_.gameRecord.mode = TwoPlayers;
  }

  void TearDown() override {
    if (hold_) hold_(0);
    game_.CancelRequests();
    while (engine.callsInFlight.load() > 0) std::this_thread::sleep_for(1ms);
    SDL_Quit();
    Reload(ProgramFolder() + "/" + kEngineFileName);
  }

  static void Reload(const std::string& path) {
    UnloadEngine();
    AllowEngineReloadForTesting();
    LoadEngineFrom(path);
  }

  std::string CallLog() const {
    char text[256];
    log_(text, sizeof text);
    return text;
  }

  // Waits for `condition` up to ten seconds.
  static bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // The column of the engine answer to the request with `serial`; -2 when none came.
  static int32_t AnswerTo(uint32_t serial) {
    int32_t column = -2;
    Eventually([&] {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type != UserEvents().game) continue;
        const EngineAnswer answer = *static_cast<EngineAnswer*>(event.user.data1);
        ReleaseEngineAnswer(event.user.data1);
        if (answer.serial == serial) column = answer.column;
      }
      return column != -2;
    });
    return column;
  }

  Game game_;
  void (*log_)(char*, int32_t) = nullptr;
  int32_t (*cancels_)() = nullptr;
  void (*hold_)(int32_t) = nullptr;
  void (*reset_)() = nullptr;
};

TEST_F(EngineRequestOrderTest, ANewRequestStopsTheOneInTheEngine) {
  ASSERT_TRUE(game_.gameRecord.ReplayMoveString("44"));
  game_.StartEngineRequest(EvaluateRequest);  // runs until stopped
  ASSERT_TRUE(Eventually([&] { return CallLog() == "E44"; })) << CallLog();
  ASSERT_TRUE(game_.gameRecord.ReplayMoveString("3"));
  game_.StartEngineRequest(ChooseMoveRequest);
  EXPECT_EQ(AnswerTo(game_.Request().serial), 4);
  EXPECT_EQ(CallLog(), "E44 C443");
  EXPECT_GE(cancels_(), 1);
}

TEST_F(EngineRequestOrderTest, ARequestSupersededBeforeItReachesTheEngineNeverReachesIt) {
  // The first request holds the engine; the second one's worker waits on it, stopping it.
  hold_(1);
  ASSERT_TRUE(game_.gameRecord.ReplayMoveString("44"));
  game_.StartEngineRequest(EvaluateRequest);
  ASSERT_TRUE(Eventually([&] { return CallLog() == "E44"; })) << CallLog();
  ASSERT_TRUE(game_.gameRecord.ReplayMoveString("3"));
  game_.StartEngineRequest(EvaluateRequest);
  ASSERT_TRUE(Eventually([&] { return cancels_() >= 1; })) << "the second request stopped nothing";
  // The third comes before the engine is free: the second is stale by then.
  ASSERT_TRUE(game_.gameRecord.ReplayMoveString("3"));
  game_.StartEngineRequest(ChooseMoveRequest);
  hold_(0);
  EXPECT_EQ(AnswerTo(game_.Request().serial), 4);
  ASSERT_TRUE(Eventually([] { return engine.callsInFlight.load() == 0; }));
  EXPECT_EQ(CallLog(), "E44 C4433");
}

}  // namespace
}  // namespace tavik
