// Positions shared by the engine tests.
#pragma once

namespace zentu {

// 42 moves that fill the board without a line of four.
inline constexpr const char* kFullDrawnBoard = "225344533673453576212645522737771141641166";

}  // namespace zentu
