// The planter control thread's GPS state and speed packets to the data
// processing thread (DC_PACKET_TYPE_GPS_STATE and DC_PACKET_TYPE_SPEED_DATA).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

#pragma pack(push, 1)
struct DcGpsStatePacket {
  DcBodyHeader header;
  uint8_t gps_status;
};

struct DcSpeedDataPacket {
  DcBodyHeader header;
  // Bit 0 position estimate valid, 1 correction active, 2 primary source 2,
  // 3 primary source 1, 4 GPS not usable, 5 new GPS second, 6-7 alternate speed.
  uint8_t flags;
  uint8_t gps_status;
  uint8_t data_mode;
  uint8_t spare;
  int64_t gps_time_us;  // the location key
  float primary_interval_s;
  float primary_distance_ft;
  float change_interval_s;
  float change_distance_ft;
  float change_percent;
  float primary_raw_average_mph;
  float primary_corrected_average_mph;
  float filtered_primary_mph;
  float receiver_speed_mph;
  float filtered_secondary_mph;
  float external_speed_mph;
};
#pragma pack(pop)
static_assert(sizeof(DcGpsStatePacket) == 17);
static_assert(offsetof(DcSpeedDataPacket, flags) == 16);
static_assert(offsetof(DcSpeedDataPacket, gps_time_us) == 20);
static_assert(offsetof(DcSpeedDataPacket, change_interval_s) == 36);
static_assert(offsetof(DcSpeedDataPacket, filtered_primary_mph) == 56);
static_assert(sizeof(DcSpeedDataPacket) == 72);

inline constexpr uint8_t kSpeedFlagPositionValid = 1u << 0;
inline constexpr uint8_t kSpeedFlagCorrectionActive = 1u << 1;
inline constexpr uint8_t kSpeedFlagNewSecond = 1u << 5;

}  // namespace ThreadComm
