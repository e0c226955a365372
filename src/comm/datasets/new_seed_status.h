// The per-row status byte and seed period value of the new seed set.
#pragma once

#include <cstdint>

namespace Comm {

inline constexpr uint8_t kSeedSampleSeen = 0x01;  // a seed sample since the last packet
inline constexpr uint8_t kSeedsCounted = 0x02;    // the seed count is not zero
inline constexpr uint8_t kRowPlanting = 0x04;
inline constexpr uint8_t kNewSeedStateBits = 0x38;  // bits 3-5
// Bits 6-7: the drive last reporting an active state.

// The low 14 bits of a seed period value: ms between seeds.
inline constexpr int kSeedPeriodMask = 0x3FFF;
inline constexpr int kNoSeedPeriod = 10000;

inline int new_seed_state(uint8_t status) { return (status & kNewSeedStateBits) >> 3; }
inline uint8_t with_new_seed_state(uint8_t status, int state) {
  return static_cast<uint8_t>((status & ~kNewSeedStateBits) | ((state & 7) << 3));
}

}  // namespace Comm
