// The opening books' record layout and the file format that carries them into the library.
//
// A book file is little-endian: the 8-byte magic "ZNTUBOOK", then 42 signed 32-bit record counts
// (plies 0 to 41), then the records of every ply in ply order, each ply's records sorted by
// strictly ascending key. A zero-length file is an empty book.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

inline constexpr int32_t kBookPlies = kCellCount;  // plies 0 to 41 can have records
inline constexpr char kBookMagic[8] = {'Z', 'N', 'T', 'U', 'B', 'O', 'O', 'K'};
inline constexpr size_t kBookHeaderBytes = sizeof(kBookMagic) + kBookPlies * sizeof(int32_t);

// One position: its BookKey (compared as a signed number, always below 2^56) and four data bytes.
// The result book keeps the mover's winning, losing and drawing columns in data[1], data[2] and
// data[3] (data[0] is 0); the move books keep the recommended columns in data[0].
struct __attribute__((packed)) TBookRecord {
  int64_t key;
  uint8_t data[4];
};
static_assert(sizeof(TBookRecord) == 12);

inline constexpr int kAnswerByte = 0;
inline constexpr int kWinByte = 1;
inline constexpr int kLoseByte = 2;
inline constexpr int kDrawByte = 3;

}  // namespace zentu
