// The per-request line lists: building them from the full lines and pruning dead lines.
#include "engine/threats/line_tables.h"

namespace zentu {

TMasks<THorizontalMasks> HorizontalOthers;
TMasks<TDiagonalMasks> DiagonalOthers;
TCommonThreats CommonThreats;

namespace {

// Appends to out, for each mask of lines1 that lines2 also holds, that mask without cell 2.
template <typename List>
void AppendSharedLines(const List& lines1, const List& lines2, uint64_t notCell2,
                       TCommonMasks& out) {
  for (uint64_t m : lines1) {
    if (lines2.Contains(m)) out.Append(m & notCell2);
  }
}

TCommonMasks SharedLines(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  TCommonMasks shared;
  if (c1 == c2 && r1 == r2) return shared;
  const uint64_t notCell2 = NotCellMask[c2][r2];
  if (r1 == r2)
    AppendSharedLines(HorizontalLines[c1][r1], HorizontalLines[c2][r2], notCell2, shared);
  AppendSharedLines(DiagonalLines[c1][r1], DiagonalLines[c2][r2], notCell2, shared);
  const int32_t rise = r2 - r1;
  if (c1 == c2 && r2 >= 4 && rise >= 1 && rise <= 3) shared.Append(ThreeBelow[c2][r2]);
  return shared;
}

template <typename List>
void KeepLiveMasks(List& list, uint64_t first, uint64_t second) {
  List live;
  for (uint64_t m : list) {
    if ((m & first) == 0 || (m & second) == 0) live.Append(m);
  }
  list = live;
}

}  // namespace

void BuildDerivedLines() {
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 1; r <= kRowCount; ++r) {
      HorizontalOthers[c][r] = {};
      for (uint64_t m : HorizontalLines[c][r]) HorizontalOthers[c][r].Append(m & NotCellMask[c][r]);
      DiagonalOthers[c][r] = {};
      for (uint64_t m : DiagonalLines[c][r]) DiagonalOthers[c][r].Append(m & NotCellMask[c][r]);
    }
  }
  for (int32_t c1 = 1; c1 <= kColumnCount; ++c1) {
    for (int32_t r1 = 1; r1 <= kRowCount; ++r1) {
      for (int32_t c2 = 1; c2 <= kColumnCount; ++c2) {
        for (int32_t r2 = 1; r2 <= kRowCount; ++r2) {
          CommonThreats[c1][r1][c2][r2] = SharedLines(c1, r1, c2, r2);
        }
      }
    }
  }
}

void PruneDeadLines(uint64_t first, uint64_t second) {
  BuildDerivedLines();
  for (int32_t c1 = 1; c1 <= kColumnCount; ++c1) {
    for (int32_t r1 = 1; r1 <= kRowCount; ++r1) {
      KeepLiveMasks(HorizontalOthers[c1][r1], first, second);
      KeepLiveMasks(DiagonalOthers[c1][r1], first, second);
      for (int32_t c2 = 1; c2 <= kColumnCount; ++c2) {
        for (int32_t r2 = 1; r2 <= kRowCount; ++r2) {
          KeepLiveMasks(CommonThreats[c1][r1][c2][r2], first, second);
        }
      }
    }
  }
}

}  // namespace zentu
