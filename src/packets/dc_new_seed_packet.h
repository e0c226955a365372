// The new seed packet (DC_PACKET_TYPE_SRM_NEW_SEED_DATA): per planter row
// the seeds and expected seed period since the last packet, and the
// planter-wide summary.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kNewSeedRows = 54;

struct DcNewSeedPacket {
  DcBodyHeader header;
  float window_s[kNewSeedRows];
  uint8_t seed_count[kNewSeedRows];
  // Bits 0-13 the expected time between seeds in ms (10000: none), bits
  // 14-15 the level.
  uint16_t seed_period[kNewSeedRows];
  // Bit 0 seed sample seen, 1 seeds counted, 2 planting, 3-5 new-seed
  // state, 6-7 the drive last in an active state.
  uint8_t status[kNewSeedRows];
  float population_div5[kNewSeedRows];
  uint8_t planting;
  uint8_t reserved[3];
  float packet_window_s;
  int32_t summary_value;
  int32_t summary_level;
};
static_assert(offsetof(DcNewSeedPacket, window_s) == 16);
static_assert(offsetof(DcNewSeedPacket, seed_count) == 232);
static_assert(offsetof(DcNewSeedPacket, seed_period) == 286);
static_assert(offsetof(DcNewSeedPacket, status) == 394);
static_assert(offsetof(DcNewSeedPacket, population_div5) == 448);
static_assert(offsetof(DcNewSeedPacket, planting) == 664);
static_assert(offsetof(DcNewSeedPacket, packet_window_s) == 668);
static_assert(offsetof(DcNewSeedPacket, summary_value) == 672);
static_assert(offsetof(DcNewSeedPacket, summary_level) == 676);
static_assert(sizeof(DcNewSeedPacket) == 680);

}  // namespace ThreadComm
