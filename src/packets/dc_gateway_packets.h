// The gateway drivers' packets to the data processing thread: radar and
// switch data (DC_PACKET_TYPE_INCAB_DATA), CAN bus statistics
// (DC_PACKET_TYPE_CAN_STATS), event codes (DC_PACKET_TYPE_INCAB_EVENT_DATA),
// nominal spacing (DC_PACKET_TYPE_NOMINAL_SPACING_DATA) and a failed module
// update (DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

// Several bodies end off an 8-byte boundary or hold fields off their natural
// alignment.
#pragma pack(push, 1)

struct DcIncabDataPacket {
  DcBodyHeader header;
  float voltage;
  float radar_velocity;
  int32_t pulses;
  float period_s;
  uint8_t present;
  uint8_t stable;
  uint8_t switch_status;
  uint8_t spare;
};

// One bus: the part byte, errors in tenths of a percent, utilisation in
// half-percent.
struct DcCanStatsRecord {
  uint8_t part;
  uint16_t error_tx_x10;
  uint16_t error_rx_x10;
  uint16_t utilisation_x2;
};

inline constexpr int kDcCanStatsBuses = 3;

struct DcCanStatsPacket {
  DcBodyHeader header;
  DcCanStatsRecord buses[kDcCanStatsBuses];
};

struct DcIncabEventPacket {
  DcBodyHeader header;
  uint8_t event_code;
  int32_t value;
};

#pragma pack(pop)

inline constexpr int kNominalSpacingRows = 6;

struct DcNominalSpacingPacket {
  DcBodyHeader header;
  uint16_t nominal[kNominalSpacingRows];
  uint16_t extra[2];
  int32_t flag;
  float seconds;
  int32_t smallest;
  int32_t zero;
};

struct DcPeriphUpdateFailurePacket {
  DcBodyHeader header;
  int32_t code;
  int32_t index;
};

static_assert(offsetof(DcIncabDataPacket, voltage) == 16);
static_assert(offsetof(DcIncabDataPacket, radar_velocity) == 20);
static_assert(offsetof(DcIncabDataPacket, pulses) == 24);
static_assert(offsetof(DcIncabDataPacket, period_s) == 28);
static_assert(offsetof(DcIncabDataPacket, present) == 32);
static_assert(offsetof(DcIncabDataPacket, stable) == 33);
static_assert(offsetof(DcIncabDataPacket, switch_status) == 34);
static_assert(sizeof(DcIncabDataPacket) == 36);
static_assert(sizeof(DcCanStatsRecord) == 7);
static_assert(offsetof(DcCanStatsPacket, buses) == 16);
static_assert(sizeof(DcCanStatsPacket) == 37);
static_assert(offsetof(DcIncabEventPacket, event_code) == 16);
static_assert(offsetof(DcIncabEventPacket, value) == 17);
static_assert(sizeof(DcIncabEventPacket) == 21);
static_assert(offsetof(DcNominalSpacingPacket, nominal) == 16);
static_assert(offsetof(DcNominalSpacingPacket, extra) == 28);
static_assert(offsetof(DcNominalSpacingPacket, flag) == 32);
static_assert(offsetof(DcNominalSpacingPacket, seconds) == 36);
static_assert(offsetof(DcNominalSpacingPacket, smallest) == 40);
static_assert(sizeof(DcNominalSpacingPacket) == 48);
static_assert(offsetof(DcPeriphUpdateFailurePacket, code) == 16);
static_assert(offsetof(DcPeriphUpdateFailurePacket, index) == 20);
static_assert(sizeof(DcPeriphUpdateFailurePacket) == 24);

}  // namespace ThreadComm
