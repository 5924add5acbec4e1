// The per-request line lists: building them from the full lines and pruning dead lines.
#include "engine/threats/line_tables.h"

namespace zentu {

TMasks<THorizontalMasks> HorizontalOthers;
TMasks<TDiagonalMasks> DiagonalOthers;
TCommonThreats CommonThreats;

namespace {

// Appends to out, for each mask of lines1 that lines2 also holds, that mask without cell 2.
template <typename List>
constexpr void AppendSharedLines(const List& lines1, const List& lines2, uint64_t notCell2,
                                 TCommonMasks& out) {
  for (uint64_t m : lines1) {
    if (lines2.Contains(m)) out.Append(m & notCell2);
  }
}

constexpr TCommonMasks SharedLines(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  TCommonMasks shared;
  if (c1 == c2 && r1 == r2) return shared;
  const uint64_t notCell2 = NotCellMask[c2][r2];
  if (r1 == r2) {
    AppendSharedLines(HorizontalLines[c1][r1], HorizontalLines[c2][r2], notCell2, shared);
  }
  AppendSharedLines(DiagonalLines[c1][r1], DiagonalLines[c2][r2], notCell2, shared);
  const int32_t rise = r2 - r1;
  if (c1 == c2 && r2 >= 4 && rise >= 1 && rise <= 3) shared.Append(ThreeBelow[c2][r2]);
  return shared;
}

template <typename List>
constexpr TMasks<List> WithoutOwnCell(const TMasks<List>& lines) {
  TMasks<List> others{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 1; r <= kRowCount; ++r) {
      for (uint64_t m : lines[c][r]) others[c][r].Append(m & NotCellMask[c][r]);
    }
  }
  return others;
}

constexpr TCommonThreats MakeCommonThreats() {
  TCommonThreats table{};
  for (int32_t c1 = 1; c1 <= kColumnCount; ++c1) {
    for (int32_t r1 = 1; r1 <= kRowCount; ++r1) {
      for (int32_t c2 = 1; c2 <= kColumnCount; ++c2) {
        for (int32_t r2 = 1; r2 <= kRowCount; ++r2) {
          table[c1][r1][c2][r2] = SharedLines(c1, r1, c2, r2);
        }
      }
    }
  }
  return table;
}

// The derived lists before any pruning: fixed, so computed at compile time and copied per request.
constexpr TMasks<THorizontalMasks> FullHorizontalOthers = WithoutOwnCell(HorizontalLines);
constexpr TMasks<TDiagonalMasks> FullDiagonalOthers = WithoutOwnCell(DiagonalLines);
constexpr TCommonThreats FullCommonThreats = MakeCommonThreats();

// The masks of full that are not dead: a mask with stones of both players can never be completed.
template <typename List>
void CopyLiveMasks(const List& full, uint64_t first, uint64_t second, List& out) {
  out.count = 0;
  for (uint64_t m : full) {
    if ((m & first) == 0 || (m & second) == 0) out.Append(m);
  }
}

}  // namespace

void BuildDerivedLines() {
  HorizontalOthers = FullHorizontalOthers;
  DiagonalOthers = FullDiagonalOthers;
  CommonThreats = FullCommonThreats;
}

void PruneDeadLines(uint64_t first, uint64_t second) {
  // Rebuilding and then pruning is one filtered copy of the full lists.
  for (int32_t c1 = 1; c1 <= kColumnCount; ++c1) {
    for (int32_t r1 = 1; r1 <= kRowCount; ++r1) {
      CopyLiveMasks(FullHorizontalOthers[c1][r1], first, second, HorizontalOthers[c1][r1]);
      CopyLiveMasks(FullDiagonalOthers[c1][r1], first, second, DiagonalOthers[c1][r1]);
      for (int32_t c2 = 1; c2 <= kColumnCount; ++c2) {
        for (int32_t r2 = 1; r2 <= kRowCount; ++r2) {
          CopyLiveMasks(FullCommonThreats[c1][r1][c2][r2], first, second,
                        CommonThreats[c1][r1][c2][r2]);
        }
      }
    }
  }
}

}  // namespace zentu
