// The simulated display-unit gateway's answers and packets.
#include "comm/sim/dug_sim_periph.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"
#include "comm/record_writer.h"

namespace Comm {

namespace {

// CAN keys of the messages the simulated gateway reads and builds.
constexpr uint32_t kDugSimDeviceResetKey = 0xBE;
constexpr uint32_t kDugSimBootKey = 0xE5;
constexpr uint32_t kDugSimIdentifyKey = 0xE0;
constexpr uint32_t kDugSimDataKey = 0x1C2;
constexpr uint32_t kDugSimCanStatsKey = 0x1C3;

constexpr uint8_t kDugSimIdentifyMarker = 0xD0;
constexpr std::size_t kDugSimIdentifyLength = 10;
constexpr std::size_t kDugSimDataLength = 7;
constexpr std::size_t kDugSimCanStatsLength = 9;
// 12.0 V in tenths.
constexpr uint8_t kDugSimSupplyVoltage = 120;
constexpr uint8_t kDugSimSwitchStatusValid = 0x80;
constexpr uint8_t kDugSimRadarPresent = 0x01;
constexpr uint16_t kDugSimRadarStable = 0x8000;

// A packet of key with data bytes, destination 0; the base stamps group and
// source.
SimPacket dug_sim_packet(uint32_t key, std::span<const uint8_t> data) {
  SimPacket packet{};
  write_can_message(packet, key, data);
  return packet;
}

}  // namespace

uint16_t sim_radar_speed_word(uint32_t radar_speed_x1000) {
  const float feet_per_second_x100 = static_cast<float>(radar_speed_x1000) / 1000.0f / 0.6818182f * 100.0f + 0.5f;
  return static_cast<uint16_t>(std::min(feet_per_second_x100, 32767.0f));
}

uint8_t sim_can_error_level(uint32_t error_pct_x10) {
  return static_cast<uint8_t>(std::min<uint64_t>(255, uint64_t{error_pct_x10} * 255 / 1000));
}

DugSimPeriph::DugSimPeriph() : SimPeriph(kIdGroupCan, kNoSimSubAddress, kAddress) {}

void DugSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (packet.size() < kIncabHeaderLength) return;
  const uint32_t id = incab_id(packet);
  if (is_pdu2(id) || pdu_specific(id) != kAddress) return;
  const uint32_t key = can_key(id);
  if (key == kDugSimDeviceResetKey) {
    queue_identify();
    application_running_ = false;
  } else if (key == kDugSimBootKey) {
    application_running_ = true;
  }
}

void DugSimPeriph::queue_identify() {
  std::array<uint8_t, kDugSimIdentifyLength> data{};
  data[0] = kDugSimIdentifyMarker;
  const auto version = version_entries_[0].bytes();
  std::copy(version.begin(), version.end(), data.begin() + 1);
  queue_now(dug_sim_packet(kDugSimIdentifyKey, data));
}

void DugSimPeriph::add_location(const veltrin::protobuf::SystemLocationData& location) {
  uint16_t speed_word = sim_radar_speed_word(location.radar_speed_x1000());
  if (location.status().radar_stable()) speed_word |= kDugSimRadarStable;
  const uint8_t switch_status =
      switch_override_on_ ? switch_override_ : static_cast<uint8_t>(location.incab_switch_status());
  uint8_t flags = kDugSimSwitchStatusValid;
  if (location.has_radar_speed_x1000()) flags |= kDugSimRadarPresent;
  // The radar's period (byte 5) stays 0.
  std::array<uint8_t, kDugSimDataLength> data{};
  RecordWriter(data)
      .u16(0, speed_word)
      .u8(2, switch_status)
      .u8(3, kDugSimSupplyVoltage)
      .u8(4, radar_.pulses(location))
      .u8(6, flags);
  queue_now(dug_sim_packet(kDugSimDataKey, data));
}

void DugSimPeriph::add_diagnostics(uint64_t time_us, const veltrin::protobuf::DiagnosticData& diagnostics) {
  if (!diagnostics.has_can_bus_a_comm_error_pct_x10() && !diagnostics.has_can_bus_b_comm_error_pct_x10()) return;
  // Transmit and receive level of buses A, B and C, then the three
  // utilisations; the record knows one error figure per bus A and B.
  const uint8_t bus_a = sim_can_error_level(diagnostics.can_bus_a_comm_error_pct_x10());
  const uint8_t bus_b = sim_can_error_level(diagnostics.can_bus_b_comm_error_pct_x10());
  const std::array<uint8_t, kDugSimCanStatsLength> data = {bus_a, bus_a, bus_b, bus_b, 0, 0, 0, 0, 0};
  queue_at(time_us, dug_sim_packet(kDugSimCanStatsKey, data));
}

}  // namespace Comm
