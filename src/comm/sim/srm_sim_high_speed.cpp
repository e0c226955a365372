// The simulated SRM's high-speed data: a request (PGN 205, the field bits
// and a device code) is answered by the device the module has, two fields
// per message in the order volt, current, duty cycle, speed. The drive (or
// Vellox belt) has a steady supply and the light load of its speed, which is
// the one it turns at as commanded, or none with a recorded motor fault
// (srm_sim_drives.cpp, srm_sim_belt.cpp).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr uint32_t kSrmSimHighSpeedDataKey = 205;
// The request: PGN (3 bytes), field bits (2), device code (1).
constexpr std::size_t kSrmSimHighSpeedRequestLength = 6;
constexpr uint8_t kSrmSimDriveDevice[3] = {9, 10, 11};
constexpr uint8_t kSrmSimBeltDevice = 12;

enum SrmSimField : uint8_t { kNone = 0, kVolt = 1, kCurrent = 2, kDuty = 3, kSpeed = 4 };

// Volts x 40, amps x 100, duty cycle x 1024.
constexpr uint16_t kSrmSimVoltMin = 528;  // 13.2 V
constexpr uint16_t kSrmSimVoltAvg = 540;  // 13.5 V
constexpr uint16_t kSrmSimVoltMax = 552;  // 13.8 V
// The current's peak and the duty cycle's swing about the load's figures.
constexpr uint32_t kSrmSimCurrentPeakX100 = 10;
constexpr uint32_t kSrmSimDutySwingX1024 = 20;
// Speed counts are RPS x 5 (the belt's ft/s x 5): revolutions a second x 100 over 20.
constexpr uint32_t kSrmSimRpsX100PerSpeedCount = 20;

struct SrmSimFieldValues {
  uint8_t type = kNone;
  uint16_t a = 0;
  uint16_t b = 0;
};

uint16_t srm_sim_field_bits(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFF)); }

// A field's values; the second field of a message reports volt as min and max.
SrmSimFieldValues srm_sim_field(uint8_t type, bool second, uint16_t speed_counts, const SrmSimDriveLoad& load) {
  switch (type) {
    case kVolt:
      return {kVolt, kSrmSimVoltMin, second ? kSrmSimVoltMax : kSrmSimVoltAvg};
    case kCurrent:
      return {kCurrent, srm_sim_field_bits(load.current_x100),
              srm_sim_field_bits(load.current_x100 + kSrmSimCurrentPeakX100)};
    case kDuty:
      return {kDuty, srm_sim_field_bits(load.duty_x1024 - std::min(load.duty_x1024, kSrmSimDutySwingX1024)),
              srm_sim_field_bits(load.duty_x1024 == 0 ? 0 : load.duty_x1024 + kSrmSimDutySwingX1024)};
    default:
      return {kSpeed, speed_counts, speed_counts};
  }
}

SimPacket srm_sim_high_speed_packet(uint8_t device, const SrmSimFieldValues& first, const SrmSimFieldValues* second) {
  uint64_t word =
      device | uint64_t{first.type} << 8 | uint64_t{first.a & 0xFFFu} << 16 | uint64_t{first.b & 0xFFFu} << 28;
  if (second != nullptr) {
    word |= uint64_t{second->type} << 12 | uint64_t{second->a & 0xFFFu} << 40 | uint64_t{second->b & 0xFFFu} << 52;
  }
  // One field fills bytes 0 to 4.
  const std::size_t length = second != nullptr ? 8 : 5;
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(length);
  set_j1939_pgn(packet, kSrmSimHighSpeedDataKey);
  for (std::size_t i = 0; i < length; ++i) packet[kIncabHeaderLength + i] = static_cast<uint8_t>(word >> (8 * i));
  return packet;
}

}  // namespace

void SrmSimPeriph::answer_request(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimHighSpeedRequestLength) return;
  const std::optional<uint32_t> key = requested_number(data);
  if (!key || *key != kSrmSimHighSpeedDataKey) return;
  queue_high_speed_data(data[5], static_cast<uint16_t>(data[3] | data[4] << 8));
}

void SrmSimPeriph::queue_high_speed_data(uint8_t device, uint16_t fields) {
  std::optional<std::size_t> drive;
  for (std::size_t d = 0; d < drive_flags_.size(); ++d) {
    if (drive_flags_[d] && kSrmSimDriveDevice[d] == device) drive = d;
  }
  const bool belt = belt_ && device == kSrmSimBeltDevice;
  if (!drive && !belt) return;
  const uint32_t speed_x100 = belt ? belt_fps_x100() : drive_rps_x100(*drive);
  const auto speed_counts =
      static_cast<uint16_t>((speed_x100 + kSrmSimRpsX100PerSpeedCount / 2) / kSrmSimRpsX100PerSpeedCount);
  const SrmSimDriveLoad load = belt ? srm_sim_belt_load(speed_x100) : srm_sim_drive_load(speed_x100);
  std::vector<uint8_t> types;
  for (uint8_t type = kVolt; type <= kSpeed; ++type) {
    if ((fields & (1u << (type - 1))) != 0) types.push_back(type);
  }
  for (std::size_t i = 0; i < types.size(); i += 2) {
    const SrmSimFieldValues first = srm_sim_field(types[i], false, speed_counts, load);
    if (i + 1 < types.size()) {
      const SrmSimFieldValues second = srm_sim_field(types[i + 1], true, speed_counts, load);
      queue_now(srm_sim_high_speed_packet(device, first, &second));
    } else {
      queue_now(srm_sim_high_speed_packet(device, first, nullptr));
    }
  }
}

}  // namespace Comm
