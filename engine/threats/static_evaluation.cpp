// The static evaluation by odd and even threats.
#include "engine/threats/static_evaluation.h"

#include <algorithm>

#include "engine/position/column_sets.h"
#include "engine/threats/threat_tests.h"

namespace zentu {

namespace {

// The threat rows a pass looks at in a column: from the first cell with an empty cell below it
// (or from lowest) up to highest, rows of one parity only.
template <typename Visit>
void ForThreatRows(int32_t height, int32_t lowest, int32_t highest, Visit visit) {
  for (int32_t row = std::max(height + 2, lowest); row <= highest; ++row) {
    if (row % 2 == lowest % 2 && !visit(row)) return;
  }
}

}  // namespace

double StaticEvaluation(uint64_t first, uint64_t second, int32_t moveCount,
                        const THeights& heights) {
  TColumnSet oddFirst = 0, counterSecond = 0, winFirst = 0;
  TColumnSet oddSecond = 0, winSecond = 0, counterFirst = 0;
  int32_t oddSecondCount = 0;
  int32_t lowestOddRow = -1;
  int32_t openColumns = 0;

  // Pass 1: the first player's odd threats, unless the second player spoils them from below.
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t h = heights[c - 1];
    if (h != kRowCount) ++openColumns;
    if (h > 3) continue;
    const TColumnSet bit = ColumnBit(c);
    ForThreatRows(h, 3, 5, [&](int32_t j) {
      if (!IsThreatCell(first, c, j)) return true;
      if (CompletesFour(second, c, j - 1) || (j == 5 && h == 0 && IsThreatCell(second, c, 2))) {
        counterSecond |= bit;
        return true;
      }
      if (lowestOddRow != 3) lowestOddRow = j;
      oddFirst |= bit;
      if (CompletesFour(first, c, j - 1)) {
        winFirst |= bit;  // two threats on top of each other
      } else if (CompletesFour(first, c, j + 1)) {
        if (CompletesFour(second, c, j)) {
          oddSecond |= bit;
          ++oddSecondCount;
        } else {
          winFirst |= bit;
        }
      }
      return false;
    });
  }

  // Pass 2: the second player's odd threats, which only matter against odd threats of the first.
  bool secondAhead = false;
  bool singleClash = false;
  if (oddFirst != 0) {
    for (int32_t c = 1; c <= kColumnCount; ++c) {
      const int32_t h = heights[c - 1];
      if (h > 4) continue;
      const TColumnSet bit = ColumnBit(c);
      ForThreatRows(h, 3, 5, [&](int32_t j) {
        if (HasColumn(oddSecond, c)) return false;
        if (!IsThreatCell(second, c, j)) return true;
        if (CompletesFour(first, c, j - 1) || (j == 5 && h == 0 && IsThreatCell(first, c, 2))) {
          counterFirst |= bit;
          return true;
        }
        oddSecond |= bit;
        ++oddSecondCount;
        if (CompletesFour(second, c, j - 1) ||
            (CompletesFour(second, c, j + 1) && !CompletesFour(first, c, j))) {
          winSecond |= bit;
        }
        return true;
      });
    }
    const int32_t oddFirstCount = CountColumns[oddFirst];
    secondAhead = oddFirstCount < oddSecondCount;
    singleClash =
        !secondAhead && oddSecondCount == 1 && oddSecond != oddFirst && oddFirstCount == 1;
  }

  // Pass 3: even-row threats of both players.
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    const int32_t h = heights[c - 1];
    if (h > 4 || HasColumn(oddFirst, c)) continue;
    const TColumnSet bit = ColumnBit(c);
    ForThreatRows(h, 2, 6, [&](int32_t r) {
      if (!HasColumn(counterFirst, c) && IsThreatCell(first, c, r)) counterFirst |= bit;
      if (!HasColumn(counterSecond, c) && IsThreatCell(second, c, r)) counterSecond |= bit;
      return true;
    });
  }

  const double tempo = static_cast<double>(kMaxMoveCount - moveCount) / 42.0 * 0.0009;
  const double n = openColumns;
  if (winFirst != 0) return 0.999 + tempo;
  if (winSecond != 0) return -0.999 + tempo;
  if (secondAhead) return -0.99 - 0.009 * CountColumns[counterSecond] / n;
  if (singleClash) return -CountColumns[counterSecond] / n;
  if (oddFirst == 0) {
    if (counterSecond != 0) return -CountColumns[counterSecond] / n;
    if (counterFirst != 0) return 0.009 * CountColumns[counterFirst] / n;
    return 0.0;
  }
  if (lowestOddRow == 3) return 0.99 + 0.009 * CountColumns[counterFirst] / n;
  return 0.75 + 0.009 * CountColumns[counterFirst] / n;
}

double MoverEvaluation(uint64_t mover, uint64_t opponent, int32_t moveCount,
                       const THeights& heights) {
  if (moveCount % 2 == 0) return StaticEvaluation(mover, opponent, moveCount, heights);
  return -StaticEvaluation(opponent, mover, moveCount, heights);
}

}  // namespace zentu
