// Running out of memory in the middle of a request: every allocation of the request's thread
// fails from the n-th on, for each n until the request no longer reaches it. The request ends
// with an answer or -1, never by terminating the process, and the next request works.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/library/exports.h"
#include "engine/library/lifecycle.h"

namespace {

// Allocations of this thread left before they fail; negative: none fails.
thread_local long AllocationsLeft = -1;

void* Allocate(std::size_t size) {
  if (AllocationsLeft == 0) throw std::bad_alloc();
  if (AllocationsLeft > 0) --AllocationsLeft;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zentu {
namespace {

TEST(AllocationFailure, ARequestOutOfMemoryEndsCleanly) {
  // Off the books, most columns open: the request solves them on worker threads.
  const char* moves = "122435527534575161761";
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    // Empty tables: every request solves from nothing.
    FinalizeLibrary();
    InitializeLibrary();
    AllocationsLeft = n;
    const int32_t answer = ChooseMove(moves);
    const bool reached = AllocationsLeft == 0;
    AllocationsLeft = -1;
    EXPECT_TRUE(answer == -1 || (answer >= 1 && answer <= 7)) << answer;
    EXPECT_EQ(IsBusy(), 0);
    if (!reached) {
      EXPECT_GE(n, 3) << "the request allocates nothing: the test tests nothing";
      break;
    }
  }
  const int32_t answer = ChooseMove(moves);
  EXPECT_TRUE(answer >= 1 && answer <= 7) << answer;
}

}  // namespace
}  // namespace zentu
