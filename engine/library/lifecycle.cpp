// The library's load and unload order.
#include "engine/library/lifecycle.h"

#include <chrono>
#include <cstdint>

#include "engine/library/random_generator.h"
#include "engine/library/request_gate.h"
#include "engine/library/state.h"
#include "engine/search/engine_solver_table.h"
#include "engine/search/transposition_table.h"
#include "engine/threats/line_tables.h"

namespace zentu {

namespace {
bool Initialized = false;
}

void InitializeLibrary() {
  if (Initialized) return;
  Initialized = true;
  TranspositionMask = kTranspositionIndexMask;
  BuildDerivedLines();
  // Without the tables the library still loads; every request then fails cleanly.
  CreateTranspositionTables();
  CancelRequested.store(false);
  AbortSearch.store(false);
  IdleEvent().Set();
  SeedRandom(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void FinalizeLibrary() {
  if (!Initialized) return;
  // A host may unload the library while a request runs: end it before its tables go. A host that
  // quits from inside the request (its callback) cannot wait for it.
  if (!OnRequestThread()) StopRunningRequest();
  DestroyTranspositionTables();
  ReleaseEngineSolverTable();
  Initialized = false;
}

}  // namespace zentu
