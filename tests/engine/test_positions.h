// Positions shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "engine/position/cells.h"
#include "engine/position/position.h"

namespace zentu {

// 42 moves that fill the board without a line of four.
inline constexpr const char* kFullDrawnBoard = "225344533673453576212645522737771141641166";

struct TestPosition {
  uint64_t first = 0;
  uint64_t second = 0;
  THeights heights{};
  int32_t moveCount = 0;

  uint64_t Mover() const { return moveCount % 2 != 0 ? second : first; }
  uint64_t Opponent() const { return moveCount % 2 != 0 ? first : second; }
};

// The position of an accepted move string; a refused one fails the test.
inline TestPosition Parse(const char* moves) {
  TestPosition p;
  EXPECT_TRUE(ParseMoveString(moves, p.first, p.second, p.heights)) << moves;
  p.moveCount = StoneCount(p.heights);
  return p;
}

inline uint64_t Cells(std::initializer_list<std::pair<int32_t, int32_t>> cells) {
  uint64_t mask = 0;
  for (auto [c, r] : cells) mask |= CellMask[c][r];
  return mask;
}

// The name of the test of a position file: "end-easy.txt" gives EndEasy.
inline std::string FileTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  bool upper = true;
  for (char c : info.param.substr(0, info.param.find('.'))) {
    if (c == '-') {
      upper = true;
    } else {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return name;
}

}  // namespace zentu
