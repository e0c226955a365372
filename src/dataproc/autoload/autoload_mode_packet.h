// The meter auto-load's state as the data processing thread receives it:
// a 130-byte data packet of type DC_PACKET_TYPE_AUTOLOAD_MODE, zero but for
// the fields below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

inline constexpr int kAutoloadModePacketRows = 54;

#pragma pack(push, 1)
struct AutoloadModePacket {
  int32_t type = ThreadComm::DC_PACKET_TYPE_AUTOLOAD_MODE;
  uint8_t header_rest[12] = {};  // the reserved word and time of the data packet header, zero
  uint8_t active = 0;
  uint8_t auto_mode = 0;  // active and in automatic mode
  uint8_t load_complete = 0;
  uint8_t load_incomplete = 0;
  uint8_t cal_id = 0;  // low byte of the running calibration or test
  uint8_t spare = 0;
  uint8_t not_loaded[kAutoloadModePacketRows][2] = {};  // per row, meters 1 and 2
};
#pragma pack(pop)

static_assert(offsetof(AutoloadModePacket, active) == 16);
static_assert(offsetof(AutoloadModePacket, auto_mode) == 17);
static_assert(offsetof(AutoloadModePacket, load_complete) == 18);
static_assert(offsetof(AutoloadModePacket, load_incomplete) == 19);
static_assert(offsetof(AutoloadModePacket, cal_id) == 20);
static_assert(offsetof(AutoloadModePacket, not_loaded) == 22);
static_assert(sizeof(AutoloadModePacket) == 130);
