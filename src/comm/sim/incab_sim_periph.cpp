// The simulated in-cab module's announcement, power-up status and packets.
#include "comm/sim/incab_sim_periph.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "comm/framing/incab_packet.h"
#include "comm/record_writer.h"
#include "comm/sim/dug_sim_periph.h"

namespace Comm {

namespace {

// The reset id goes both ways: handle_packet takes it as a command and next_packet announces under
// it. The set-power-up-state id is only received; the data, status and statistics ids are only
// sent.
constexpr uint32_t kInCabSimResetId = 0x1000000;
constexpr uint32_t kInCabSimDataId = 0x2000003;
constexpr uint32_t kInCabSimPowerUpStatusId = 0x2000004;
constexpr uint32_t kInCabSimSetPowerUpStateId = 0x2000005;
constexpr uint32_t kInCabSimCanStatsId = 0x2000006;

constexpr std::size_t kInCabSimAnnounceLength = 5;
constexpr std::size_t kInCabSimDataLength = 7;
constexpr std::size_t kInCabSimCanStatsLength = 7;
constexpr uint64_t kInCabSimPowerUpPeriodUs = 1'000'000;
// 12.0 V in tenths.
constexpr uint8_t kInCabSimSupplyVoltage = 120;
constexpr uint8_t kInCabSimSwitchStatusValid = 0x80;
constexpr uint8_t kInCabSimRadarPresent = 0x01;
constexpr uint16_t kInCabSimRadarStable = 0x8000;

SimPacket incab_sim_packet(uint32_t id, std::span<const uint8_t> data) {
  SimPacket packet{};
  // Byte 1 holds the number of data bytes, without the header. The data has to fit in a SimPacket
  // behind that header; the longest given here is the 12-byte power-up state.
  packet[1] = static_cast<uint8_t>(data.size());
  set_incab_id(packet, id);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

}  // namespace

InCabSimPeriph::InCabSimPeriph() : SimPeriph(0, kNoSimSubAddress, kAddress) {}

void InCabSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  const std::span<const uint8_t> data = incab_data(packet);
  if (id == kInCabSimResetId) {
    // Only the flag is cleared; the answer leaves with the next next_packet call, so several
    // resets before that call give one announcement.
    announced_ = false;
  } else if (id == kInCabSimSetPowerUpStateId && data.size() == kPowerUpStateLength) {
    // The length test above makes this copy fill the array exactly. A command of another length
    // leaves the earlier state in place.
    std::copy(data.begin(), data.end(), power_up_state_.begin());
  }
}

bool InCabSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  // Tested before anything changes, so a buffer that is too short neither uses up the announcement
  // nor restarts the status period.
  if (out.size() < kIncabMaxPacketLength) return false;
  if (!announced_) {
    // The reset answer's data: nothing gives them values, so they stay zero.
    const std::array<uint8_t, kInCabSimAnnounceLength> data{};
    const SimPacket packet = incab_sim_packet(kInCabSimResetId, data);
    std::copy(packet.begin(), packet.end(), out.begin());
    announced_ = true;
    return true;
  }
  // Relies on now_us not running backwards, as the subtraction is unsigned. One call hands out one
  // packet, so queued packets wait while an announcement or a status is due.
  if (now_us - last_power_up_status_us_ >= kInCabSimPowerUpPeriodUs) {
    const SimPacket packet = incab_sim_packet(kInCabSimPowerUpStatusId, power_up_state_);
    std::copy(packet.begin(), packet.end(), out.begin());
    last_power_up_status_us_ = now_us;
    return true;
  }
  return SimPeriph::next_packet(now_us, out);
}

void InCabSimPeriph::queue_incab_data(const veltrin::protobuf::SystemLocationData& location) {
  uint16_t speed_word = sim_radar_speed_word(location.radar_speed_x1000());
  // The stable flag shares the word with the speed: 0x01F4 becomes 0x81F4.
  if (location.status().radar_stable()) speed_word |= kInCabSimRadarStable;
  const uint8_t switch_status =
      switch_override_on_ ? switch_override_ : static_cast<uint8_t>(location.incab_switch_status());
  uint8_t flags = kInCabSimSwitchStatusValid;
  // Follows the field's presence, not its value: a recorded speed of 0 still gives 0x81, a missing
  // one 0x80.
  if (location.has_radar_speed_x1000()) flags |= kInCabSimRadarPresent;
  std::array<uint8_t, kInCabSimDataLength> data{};
  RecordWriter(data)
      .u16(0, speed_word)
      .u8(2, switch_status)
      .u8(3, kInCabSimSupplyVoltage)
      .u8(4, radar_.pulses(location))
      .u8(6, flags);
  queue_now(incab_sim_packet(kInCabSimDataId, data));
}

void InCabSimPeriph::queue_can_stats(uint64_t time_us, const veltrin::protobuf::DiagnosticData& diagnostics) {
  const std::array<uint32_t, 2> errors = {diagnostics.can_bus_a_comm_error_pct_x10(),
                                          diagnostics.can_bus_b_comm_error_pct_x10()};
  for (uint8_t bus = 0; bus < errors.size(); ++bus) {
    const uint32_t value = errors[bus];
    std::array<uint8_t, kInCabSimCanStatsLength> data{};
    // The percentage is split so that the two words add up to it again, odd values included: 25
    // goes out as 12 and 13. The sum is exact up to 131070, where both words are 65535.
    RecordWriter(data)
        .u8(0, bus)
        .u16(1, static_cast<uint16_t>(value / 2))
        .u16(3, static_cast<uint16_t>(value - value / 2));
    queue_at(time_us, incab_sim_packet(kInCabSimCanStatsId, data));
  }
}

}  // namespace Comm
