// What the gateway drivers (in-cab module, display-unit gateway, Connect)
// share: the radar and switch report and the packets built from it, the
// event-code packet, and the data bytes of the radar scaling, GPS velocity
// and hex-shaft mapping messages they send. Pure functions, no state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "packets/dc_gateway_packets.h"
#include "packets/planter_control_gateway_packets.h"

namespace Comm {

// The data bytes of a radar and switch report.
inline constexpr std::size_t kRadarSwitchReportSize = 7;

struct RadarSwitchReport {
  float radar_velocity = 0;  // bits 0-14 of bytes 0-1, hundredths
  bool stable = false;       // bit 15 of bytes 0-1
  uint8_t switch_status = 0;
  float voltage = 0;         // byte 3, tenths
  int pulses = 0;
  float period_s = 0;        // byte 5, milliseconds
  bool radar_present = false;
  bool switch_status_valid = false;  // bit 7 of byte 6
};

// Nothing when data holds fewer than seven bytes.
std::optional<RadarSwitchReport> read_radar_switch_report(std::span<const uint8_t> data);

// DC_PACKET_TYPE_INCAB_DATA stamped now_us.
ThreadComm::DcIncabDataPacket incab_data_packet(const RadarSwitchReport& report, int64_t now_us);
// PLANTER_CONTROL_IN_INCAB_STATUS stamped now_us.
ThreadComm::PlanterControlIncabStatusPacket incab_status_packet(const RadarSwitchReport& report, int64_t now_us);
// DC_PACKET_TYPE_INCAB_EVENT_DATA, without time stamp.
ThreadComm::DcIncabEventPacket incab_event_packet(uint8_t event_code, int32_t value);

// round(10000 / pulses); 0 when pulses is not above 0.
uint16_t radar_pulses_word(float pulses);
// round(speed x 100).
uint16_t radar_speed_word(float speed);
// The pulses word and the speed word, little-endian.
std::array<uint8_t, 4> radar_scaling_data(float pulses, float speed);

// round(mph x 5280 / 3600 x 100), feet per second x 100.
uint16_t gps_velocity_word(float speed_mph);
// The velocity word, little-endian, then the two flags in bits 0 and 1.
std::array<uint8_t, 3> gps_velocity_data(float speed_mph, uint8_t flag0, uint8_t flag1);

inline constexpr std::size_t kHexShaftNibbles = 6;
// Each byte (second nibble << 4) | first nibble of a pair of command bytes.
std::array<uint8_t, 3> hex_shaft_bytes(const std::array<uint8_t, kHexShaftNibbles>& nibbles);

}  // namespace Comm
