// The gateway drivers' shared packet and message builders.
#include "comm/gateways/gateway_reports.h"

#include <cmath>

#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace Comm {

namespace {

// round(value), clamped to 0..65535; NaN gives 0.
uint16_t gateway_word(double value) {
  // The comparison is negated on purpose: NaN compares false with everything, so it returns 0 here
  // together with zero and negative values.
  if (!(value > 0.0)) return 0;
  const double rounded = std::floor(value + 0.5);
  // The upper bound is tested before the cast, because converting a double outside the range of
  // uint16_t is undefined behaviour. Infinity also ends here as 65535.
  return rounded >= 65535.0 ? uint16_t{65535} : static_cast<uint16_t>(rounded);
}

}  // namespace

std::optional<RadarSwitchReport> read_radar_switch_report(std::span<const uint8_t> data) {
  if (data.size() < kRadarSwitchReportSize) return std::nullopt;
  // Low byte first, with the top bit used as a flag. Bytes 0x2C 0x81 give 0x812C: the low 15 bits
  // are 300, so the velocity is 3.00, and the set bit 15 makes stable true.
  const unsigned velocity_word = data[0] | (unsigned{data[1]} << 8);
  RadarSwitchReport report;
  report.radar_velocity = static_cast<float>(velocity_word & 0x7FFF) / 100.0f;
  report.stable = (velocity_word & 0x8000) != 0;
  report.switch_status = data[2];
  report.voltage = static_cast<float>(data[3]) / 10.0f;
  report.pulses = data[4];
  report.period_s = static_cast<float>(data[5]) / 1000.0f;
  report.radar_present = (data[6] & 0x01) != 0;
  report.switch_status_valid = (data[6] & 0x80) != 0;
  return report;
}

ThreadComm::DcIncabDataPacket incab_data_packet(const RadarSwitchReport& report, int64_t now_us) {
  ThreadComm::DcIncabDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_INCAB_DATA, 0, now_us};
  packet.voltage = report.voltage;
  packet.radar_velocity = report.radar_velocity;
  packet.pulses = report.pulses;
  packet.period_s = report.period_s;
  packet.present = report.radar_present ? 1 : 0;
  packet.stable = report.stable ? 1 : 0;
  packet.switch_status = report.switch_status;
  return packet;
}

ThreadComm::PlanterControlIncabStatusPacket incab_status_packet(const RadarSwitchReport& report, int64_t now_us) {
  ThreadComm::PlanterControlIncabStatusPacket packet{};
  // This packet carries its time as separate seconds and microseconds fields, unlike the header of
  // the in-cab data packet, which takes now_us whole.
  const TimePair time = split_time_us(now_us);
  packet.type = PLANTER_CONTROL_IN_INCAB_STATUS;
  packet.seconds = time.seconds;
  packet.microseconds = time.microseconds;
  packet.radar_velocity = report.radar_velocity;
  packet.pulses = report.pulses;
  packet.stable = report.stable ? 1 : 0;
  packet.period_s = report.period_s;
  packet.switch_status = report.switch_status;
  return packet;
}

ThreadComm::DcIncabEventPacket incab_event_packet(uint8_t event_code, int32_t value) {
  ThreadComm::DcIncabEventPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_INCAB_EVENT_DATA, 0, 0};
  packet.event_code = event_code;
  packet.value = value;
  return packet;
}

uint16_t radar_pulses_word(float pulses) {
  if (!(pulses > 0.0f)) return 0;
  // 75 pulses give 133.33, sent as 133. A very small value such as 0.1 would give 100000 and is
  // held at 65535.
  return gateway_word(10000.0 / static_cast<double>(pulses));
}

uint16_t radar_speed_word(float speed) { return gateway_word(static_cast<double>(speed) * 100.0); }

// With pulses 75 and speed 1.0 the words are 133 and 100, so the bytes are 0x85 0x00 0x64 0x00.
std::array<uint8_t, 4> radar_scaling_data(float pulses, float speed) {
  const uint16_t pulses_word = radar_pulses_word(pulses);
  const uint16_t speed_word = radar_speed_word(speed);
  return {static_cast<uint8_t>(pulses_word), static_cast<uint8_t>(pulses_word >> 8), static_cast<uint8_t>(speed_word),
          static_cast<uint8_t>(speed_word >> 8)};
}

// 10 mph is 14.667 feet per second, which gives the word 1467.
uint16_t gps_velocity_word(float speed_mph) {
  return gateway_word(static_cast<double>(speed_mph) * 5280.0 / 3600.0 * 100.0);
}

std::array<uint8_t, 3> gps_velocity_data(float speed_mph, uint8_t flag0, uint8_t flag1) {
  const uint16_t word = gps_velocity_word(speed_mph);
  // Whatever nonzero value a flag holds, it sets just its own bit: flag0 = 5 and flag1 = 0 give
  // 0x01.
  const auto flags = static_cast<uint8_t>((flag0 != 0 ? 0x01 : 0) | (flag1 != 0 ? 0x02 : 0));
  return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), flags};
}

std::array<uint8_t, 3> hex_shaft_bytes(const std::array<uint8_t, kHexShaftNibbles>& nibbles) {
  std::array<uint8_t, 3> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The first of the pair fills the low half: 1 then 2 gives 0x21. The masks drop the upper bits
    // of a command byte, so they cannot spill into the other half.
    bytes[i] = static_cast<uint8_t>(((nibbles[2 * i + 1] & 0x0F) << 4) | (nibbles[2 * i] & 0x0F));
  }
  return bytes;
}

}  // namespace Comm
