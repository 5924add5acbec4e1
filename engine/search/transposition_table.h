// The transposition table: 43 tables, one per stone count, of 524,288 packed entries each. Entries
// are facts about positions (keys are the two boards), so the table is never cleared.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position/cells.h"

namespace zentu {

#pragma pack(push, 1)
struct TTransposition {
  uint64_t key1;  // board of the player to move
  uint64_t key2;  // board of the other player
  int8_t depth;   // moves searched below the position; -1 (255): only the proven value counts
  uint8_t kind;   // TTranspositionKind
  int8_t value;   // -1 loses, 0 draw or undecided, +1 wins, for the player to move
};
#pragma pack(pop)
static_assert(sizeof(TTransposition) == 19);

enum TTranspositionKind : uint8_t { kExactValue = 0, kLowerBound = 1, kUpperBound = 2 };

inline constexpr int32_t kTranspositionTableCount = 43;
inline constexpr uint32_t kTranspositionIndexMask = 0x7FFFF;

// Set at load before the tables are created.
extern uint32_t TranspositionMask;
// Table n holds positions of n stones; all null when the tables do not exist.
extern std::array<TTransposition*, kTranspositionTableCount> TranspositionTables;

// Maps every table at once, zeroed and committed only as pages are touched. False (and no
// tables) when the memory cannot be had.
bool CreateTranspositionTables();
void DestroyTranspositionTables();
bool TranspositionTablesExist();

namespace detail {
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i;
    for (int32_t bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
    table[i] = crc;
  }
  return table;
}
inline constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

inline uint32_t CrcOfSixBytes(uint32_t crc, uint64_t key) {
  for (int32_t shift = 0; shift < 48; shift += 8) {
    crc = (crc >> 8) ^ CrcTable[(crc ^ static_cast<uint32_t>(key >> shift)) & 0xFF];
  }
  return crc;
}
}  // namespace detail

// The CRC register after both keys, before masking.
inline uint32_t TranspositionHash(uint64_t key1, uint64_t key2) {
  return detail::CrcOfSixBytes(detail::CrcOfSixBytes(0xFFFFFFFF, key1), key2);
}

// Reflected CRC-32 (IEEE) over the six low bytes of each key, without the final inversion.
inline uint32_t TranspositionIndex(uint64_t key1, uint64_t key2) {
  return TranspositionHash(key1, key2) & TranspositionMask;
}

namespace detail {
constexpr TCellTable<uint32_t> MakeCellHash() {
  TCellTable<uint32_t> table{};
  for (int32_t c = 1; c <= kColumnCount; ++c) {
    for (int32_t r = 1; r <= kRowCount; ++r) {
      uint32_t crc = 0;
      for (int32_t shift = 0; shift < 48; shift += 8) {
        crc = (crc >> 8) ^ CrcTable[(crc ^ static_cast<uint32_t>(CellMask[c][r] >> shift)) & 0xFF];
      }
      table[c][r] = crc;
    }
  }
  return table;
}
}  // namespace detail

// The CRC is linear: adding the stone of cell (c, r) to key2 changes the hash by CellHash[c][r].
// So TranspositionHash(key1, key2 | cell) = TranspositionHash(key1, key2) ^ CellHash[c][r] for a
// cell not in key2.
inline constexpr TCellTable<uint32_t> CellHash = detail::MakeCellHash();

inline bool ProbeTransposition(uint32_t index, uint64_t key1, uint64_t key2, int32_t stones,
                               int8_t& depth, uint8_t& kind, int8_t& value) {
  const TTransposition& entry = TranspositionTables[stones][index];
  if (entry.key1 != key1 || entry.key2 != key2) return false;
  depth = entry.depth;
  kind = entry.kind;
  value = entry.value;
  return true;
}

inline void WriteTransposition(uint32_t index, uint64_t key1, uint64_t key2, int32_t stones,
                               int8_t depth, uint8_t kind, int8_t value) {
  TranspositionTables[stones][index] = TTransposition{key1, key2, depth, kind, value};
}

// Writes the outcome (value_conventions.h) of the position (key1 to move), proven or searched
// depth moves deep.
void StoreOutcome(uint64_t key1, uint64_t key2, int32_t stones, int8_t depth, int32_t outcome);

// Records a root position's outcome, solved to the end of the game, keys ordered with the player
// to move first.
void StoreSolvedPosition(uint64_t first, uint64_t second, int32_t moveCount, int32_t outcome);

}  // namespace zentu
