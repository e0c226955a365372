// The fix record of a GPS unit, copied whole into the packets that carry it
// to the planter control thread (every unit) and the data processing thread
// (unit 0), and the builders of those packets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Comm {

// Status bits.
inline constexpr uint8_t kGpsStatusFromFile = 1u << 0;
inline constexpr uint8_t kGpsStatusSimulated = 1u << 1;
inline constexpr uint8_t kGpsStatusRecentPosition = 1u << 7;  // a position within the last 5 s

// Event bits, valid for one post.
inline constexpr uint8_t kGpsEventBytes = 1u << 0;  // bytes arrived this cycle
inline constexpr uint8_t kGpsEventNewPosition = 1u << 1;
inline constexpr uint8_t kGpsEventFabricatedTick = 1u << 2;  // also every post of fabricated or auto-load mode
inline constexpr uint8_t kGpsEventNoRmc = 1u << 3;
inline constexpr uint8_t kGpsEventValidPosition = 1u << 4;
inline constexpr uint8_t kGpsEventNewSecond = 1u << 5;
inline constexpr uint8_t kGpsEventHeartbeat = 1u << 6;
inline constexpr uint8_t kGpsEventRestart = 1u << 7;

// A fix's time counts whole seconds in 32 bits and their microseconds: it
// lies from 0 up to, not including, this limit.
inline constexpr int64_t kGpsFixTimeLimitUs = (int64_t{1} << 32) * 1'000'000;

struct GpsFix {
  uint8_t unit = 0;  // 0 to 4
  uint8_t status = 0;
  uint8_t events = 0;
  uint8_t baud_rate_index = 0;  // BaudRateIndex
  uint8_t good_percent = 0;     // good sentences over the last 100 s
  uint8_t quality_score = 0;    // 0 to 12
  uint8_t reserved[2] = {};
  int64_t gps_time = 0;          // µs since 1970-01-01 UTC
  int64_t position_time = 0;     // program clock µs: receive time of the position, or of the reset
  double latitude = 0.0;         // degrees, north positive; 0 without a position
  double longitude = 0.0;        // degrees, east positive
  float speed_override = -1.0f;  // mph of fabricated speed; -1 otherwise
  float heading = 0.0f;          // degrees true; -1 unknown
  float altitude = 0.0f;
  uint8_t fix_quality = 0;  // 0 to 5
  uint8_t satellites = 0;
  uint8_t average_satellites = 0;
  uint8_t position_rate = 0;  // Hz of the kind that gave the position; 0 after a tick
  float hdop = -1.0f;         // -1 unknown
  float speed = -1.0f;        // mph; -1 unknown
};
static_assert(sizeof(GpsFix) == 64);
static_assert(offsetof(GpsFix, reserved) == 6);
static_assert(offsetof(GpsFix, gps_time) == 8);
static_assert(offsetof(GpsFix, latitude) == 24);
static_assert(offsetof(GpsFix, speed_override) == 40);
static_assert(offsetof(GpsFix, fix_quality) == 52);
static_assert(offsetof(GpsFix, hdop) == 56);

// Planter control packet PLANTER_CONTROL_IN_GPS_DATA.
struct PlanterControlGpsPacket {
  int32_t type;
  int32_t seconds;  // of the program clock when posted
  int32_t microseconds;
  int32_t reserved;
  GpsFix fix;
};
static_assert(offsetof(PlanterControlGpsPacket, fix) == 16);

PlanterControlGpsPacket make_planter_control_gps_packet(int64_t now_us, const GpsFix& fix);

// DC_PACKET_TYPE_GPS_DATA: the DC header stamped now_us, then the fix.
inline constexpr std::size_t kDcGpsDataBodySize = 16 + sizeof(GpsFix);
std::array<uint8_t, kDcGpsDataBodySize> make_dc_gps_data_body(int64_t now_us, const GpsFix& fix);

}  // namespace Comm
