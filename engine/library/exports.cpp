// The six exported functions: gate, parse, prune, hand over; no exception crosses the boundary.
#include "engine/library/exports.h"

#include <atomic>
#include <cstdio>
#include <exception>

#include "engine/choice/column_scoring.h"
#include "engine/choice/move_choice.h"
#include "engine/library/request_gate.h"
#include "engine/library/state.h"
#include "engine/position/position.h"
#include "engine/search/transposition_table.h"
#include "engine/search/value_conventions.h"
#include "engine/threats/line_tables.h"

namespace zentu {
namespace {

static_assert(ZENTU_FULL_COLUMN_SCORE == kFullColumnScore);

void WriteMessage(const char* message) {
  std::fprintf(stderr, "%s\n", message);
}

// A request without the transposition table fails; say why once.
bool TablesAvailable() {
  if (TranspositionTablesExist()) return true;
  static std::atomic<bool> reported{false};
  if (!reported.exchange(true))
    WriteMessage("zentu: transposition table unavailable (out of memory)");
  return false;
}

struct ParsedPosition {
  uint64_t first;
  uint64_t second;
  THeights heights;
  int32_t moveCount;
};

// Parses and prunes the line lists for the position; false for a refused string.
bool PrepareRequest(const char* moves, ParsedPosition& position) {
  if (!TablesAvailable()) return false;
  if (!ParseMoveString(moves, position.first, position.second, position.heights)) return false;
  position.moveCount = StoneCount(position.heights);
  PruneDeadLines(position.first, position.second);
  return true;
}

// Runs body on the parsed position; whenever the request was not cancelled, then runs finish.
template <typename Body, typename Finish>
int32_t RunRequest(const char* moves, Body body, Finish finish) {
  if (moves == nullptr) return -1;
  try {
    const RequestGate gate;
    if (!gate.Entered()) return -1;
    ParsedPosition position{};
    if (!PrepareRequest(moves, position)) return -1;
    const int32_t result = body(position);
    // A cancel that lands between two searches ends them without an exception; the request
    // still ends as cancelled.
    RequestContext().ThrowIfCancelled();
    finish();
    return result;
  } catch (const std::exception& e) {
    WriteMessage(e.what());
  } catch (...) {
    WriteMessage("");
  }
  return -1;
}

}  // namespace
}  // namespace zentu

extern "C" {

ZENTU_EXPORT int32_t IsBusy(void) {
  return zentu::RequestCount.load() > 0 ? 1 : 0;
}

ZENTU_EXPORT int32_t ChooseMove(const char* moves) {
  return zentu::RunRequest(
      moves,
      [](zentu::ParsedPosition& p) {
        return zentu::ChooseMoveFor(zentu::RequestContext(), p.first, p.second, p.heights,
                                    p.moveCount);
      },
      zentu::RememberChosenMove);
}

ZENTU_EXPORT int32_t Evaluate(const char* moves) {
  zentu::RunRequest(
      moves,
      [](zentu::ParsedPosition& p) {
        zentu::EvaluateColumns(zentu::RequestContext(), p.first, p.second, p.heights, p.moveCount);
        return -1;
      },
      [] {});
  return -1;
}

ZENTU_EXPORT int32_t ScoreColumns(const char* moves, int32_t* scores) {
  if (scores == nullptr) return -1;
  // Written only after the request has ended uncancelled, so that a cancel leaves nothing behind.
  zentu::TColumnScores found{};
  bool complete = false;
  return zentu::RunRequest(
      moves,
      [&](zentu::ParsedPosition& p) {
        const zentu::TChoicePosition position{p.first, p.second, p.heights, p.moveCount};
        complete = zentu::ScoreColumnsFor(zentu::RequestContext(), position, found);
        return complete ? 0 : -1;
      },
      [&] {
        if (!complete) return;
        for (size_t c = 0; c < found.size(); ++c) scores[c] = found[c];
      });
}

ZENTU_EXPORT void RegisterEvaluationCallback(ZentuEvaluationCallback callback) {
  zentu::EvaluationCallback.store(callback);
}

ZENTU_EXPORT uint8_t Cancel(void) {
  try {
    zentu::StopRunningRequest();
    return 1;
  } catch (const std::exception& e) {
    zentu::WriteMessage(e.what());
  } catch (...) {
    zentu::WriteMessage("");
  }
  return 0;
}

}  // extern "C"
