// Unloading the library while a request runs: the unload stops the request and waits for it
// before it frees the tables the request searches.
#include <atomic>
#include <thread>

#include "engine/library/exports.h"
#include "engine/library/lifecycle.h"
#include "tests/choice/choice_test_support.h"
#include "tests/choice/long_search_position.h"

namespace zentu {
namespace {

TEST(LibraryUnload, WaitsForTheRunningRequest) {
  // Seconds of solving, then of searching: the unload lands in the middle of it.
  std::atomic<int32_t> answer{0};
  std::thread request([&] { answer = ChooseMove(kSlowChoicePosition); });
  while (IsBusy() == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  FinalizeLibrary();
  EXPECT_EQ(IsBusy(), 0);
  request.join();
  EXPECT_EQ(answer, -1);
  InitializeLibrary();
  // The library loaded again serves requests.
  EXPECT_EQ(ChooseMove(""), 4);
}

}  // namespace
}  // namespace zentu
