// What the engine's worker threads touch of a game: the position counter they compare to drop a
// request whose position has gone, the column values they fill, whether values are shown, the
// request whose answer is still wanted, the running move request behind the thinking mark, and
// the redraw flag. Held by a shared pointer, so a worker that outlives its game writes into
// memory that is still its own. Single atomic loads and stores, no lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/board.h"
#include "model/redraw.h"

namespace tavik {

struct WorkerShared {
  // Increased on every change of the record's moves.
  std::atomic<uint32_t> positionCounter{0};
  std::atomic<int32_t> columnValues[kColumns] = {};
  // The mover's exact score of each column, once the engine has given all seven (scoresKnown);
  // asked for after the values, where the engine has exact scores.
  std::atomic<int32_t> columnScores[kColumns] = {};
  std::atomic<bool> scoresKnown{false};
  std::atomic<bool> showHints{false};
  // The serial of the engine request whose answer the game wants; 0 when none is wanted.
  std::atomic<uint32_t> currentRequest{0};
  // The serial of the move request whose worker runs; 0 when none runs.
  std::atomic<uint32_t> runningMoveRequest{0};
  RedrawFlag redrawNeeded;

  void ClearColumnValues() {
    scoresKnown.store(false);
    for (auto& value : columnValues) value.store(0);
  }
};

}  // namespace tavik
