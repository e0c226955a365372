// The simulated Lintrel module's answers and data messages.
#include "comm/sim/lnm_sim_periph.h"

#include <algorithm>
#include <array>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/record_writer.h"

namespace Comm {
namespace {

using veltrin::protobuf::LintrelModuleData_VRStatus;

constexpr uint32_t kLnmSimResetKey = 0x00;
constexpr uint32_t kLnmSimVersionKey = 0x02;
constexpr uint32_t kLnmSimGetEepromKey = 0x13;
constexpr uint32_t kLnmSimSendEepromKey = 0x14;
constexpr uint32_t kLnmSimControlAndVrKey = 0x1F000;
constexpr uint32_t kLnmSimSwathKey = 0x1F001;
constexpr uint32_t kLnmSimVelocityKey = 0x1F004;

constexpr uint8_t kLnmSimFirstAddress = 4;
constexpr std::size_t kLnmSimEepromLength = 33;
constexpr std::size_t kLnmSimDataLength = 48;
constexpr std::size_t kLnmSimVrStatusLength = 16;
constexpr uint8_t kLnmSimSectionOn = 3;
constexpr uint8_t kLnmSimSectionNotPlanting = 4;
constexpr int32_t kLnmSimAccelOffset = 3500;
constexpr int32_t kLnmSimGyroOffset = 10000;
constexpr int32_t kLnmSimCurrentOffset = 2000;
constexpr int32_t kLnmSimFollowErrorOffset = 127;
constexpr int32_t kLnmSimRpsErrorOffset = 5000;

SimPacket lnm_sim_packet(uint32_t key, std::span<const uint8_t> data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

uint16_t lnm_sim_offset(int32_t value, int32_t offset) { return static_cast<uint16_t>(value + offset); }

void lnm_sim_vr_status(std::span<uint8_t> data, std::size_t at, const LintrelModuleData_VRStatus& drive) {
  const auto flags = static_cast<uint8_t>((drive.device_found() ? 0x01 : 0) | ((drive.device_type() & 7u) << 1) |
                                          (drive.device_present() ? 0x10 : 0));
  RecordWriter(data.subspan(at, kLnmSimVrStatusLength))
      .u8(0, flags)
      .u8(1, static_cast<uint8_t>(drive.motor_stability_x100()))
      .u8(2, static_cast<uint8_t>(drive.avg_motor_follow_error() + kLnmSimFollowErrorOffset))
      .u8(3, static_cast<uint8_t>(drive.abs_motor_follow_error_d10()))
      .u16(4, static_cast<uint16_t>(drive.pwm_control_percent_x10()))
      .u16(6, static_cast<uint16_t>(drive.actual_motor_speed_x10()))
      .u16(8, static_cast<uint16_t>(drive.set_motor_speed_x10()))
      .u16(10, static_cast<uint16_t>(drive.oil_pressure_x10()))
      .u16(12, lnm_sim_offset(drive.rps_error_x100(), kLnmSimRpsErrorOffset))
      .u16(14, static_cast<uint16_t>(drive.motor_rev_count()));
}

// Three little-endian bytes.
void lnm_sim_u24(std::span<uint8_t> data, std::size_t at, uint32_t value) {
  RecordWriter(data).u16(at, static_cast<uint16_t>(value)).u8(at + 2, static_cast<uint8_t>(value >> 16));
}

}  // namespace

LnmSimPeriph::LnmSimPeriph(int index, int total_sections, SimImageVersion& version)
    : SimPeriph(kIdGroupCan, kNoSimSubAddress, static_cast<uint8_t>(kLnmSimFirstAddress + index)),
      index_(index),
      sections_(std::max(total_sections - kLnmSimSectionsPerModule * index, 0)),
      version_(version) {
  version_.load();
}

void LnmSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  if (is_pdu2(id) || pdu_specific(id) != address()) return;
  const uint32_t key = can_key(id);
  if (key == kLnmSimResetKey) {
    queue_now(lnm_sim_packet(kLnmSimVersionKey, version_.bytes()));
  } else if (key == kLnmSimGetEepromKey) {
    const std::span<const uint8_t> request = incab_data(packet);
    if (request.empty()) return;
    std::array<uint8_t, kLnmSimEepromLength> data{};
    data.back() = request[0];
    queue_now(lnm_sim_packet(kLnmSimSendEepromKey, data));
  }
}

void LnmSimPeriph::queue_swath_data(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location) {
  std::array<uint8_t, kLnmSimSectionsPerModule> data{};
  const uint64_t planting = location.swath_physical_planting();
  for (int i = 0; i < std::min(kLnmSimSectionsPerModule, sections_); ++i) {
    const int bit = kLnmSimSectionsPerModule * index_ + i;
    // Sections past the mask's 64 rows read as not planting.
    const bool planted = bit >= 0 && bit < 64 && ((planting >> bit) & 1u) != 0;
    data[static_cast<std::size_t>(i)] = planted ? kLnmSimSectionOn : kLnmSimSectionOn | kLnmSimSectionNotPlanting;
  }
  drives_ = location.vr_serial_drive_size();
  queue_at(time_us, lnm_sim_packet(kLnmSimSwathKey, data));
}

void LnmSimPeriph::queue_data_part1(uint64_t time_us, const veltrin::protobuf::LintrelModuleData_LNMDataPart1& part) {
  const auto& flags = part.flags();
  const auto status = static_cast<uint8_t>(
      (flags.gps_stable() ? 0x01 : 0) | (flags.radar_stable() ? 0x02 : 0) | ((flags.lnm_speed_source() & 3u) << 2) |
      (flags.creep_active_flag() ? 0x10 : 0) | (flags.lifted() ? 0x20 : 0) | (flags.disable_early_start() ? 0x40 : 0) |
      (flags.allow_early_start() ? 0x80 : 0));
  const auto forward = static_cast<uint16_t>((lnm_sim_offset(part.forward_accel_x100(), kLnmSimAccelOffset) & 0x7FFF) |
                                             (flags.accel_decel() ? 0x8000 : 0));
  std::array<uint8_t, kLnmSimDataLength> data{};
  RecordWriter(data)
      .u16(0, static_cast<uint16_t>(part.lnm_velocity_x100()))
      .u16(2, static_cast<uint16_t>(part.gps_velocity_x100()))
      .u16(4, static_cast<uint16_t>(part.radar_velocity_x100()))
      .u8(6, status)
      .u16(7, static_cast<uint16_t>(part.dist_to_vr_event_x100()))
      .u16(9, static_cast<uint16_t>(part.dist_to_swath_event_x100()))
      .u16(11, lnm_sim_offset(part.x_acceleration_x100(), kLnmSimAccelOffset))
      .u16(13, lnm_sim_offset(part.y_acceleration_x100(), kLnmSimAccelOffset))
      .u16(15, lnm_sim_offset(part.z_acceleration_x100(), kLnmSimAccelOffset))
      .u16(17, forward)
      .u16(19, lnm_sim_offset(part.baseline_accel_x100(), kLnmSimAccelOffset))
      .u16(21, static_cast<uint16_t>(part.stop_vrd_accel_speed_x100()))
      .u8(29, static_cast<uint8_t>(part.oil_temp()))
      .u8(46, static_cast<uint8_t>(index_));
  lnm_sim_u24(data, 23, part.clutch_desired_state());
  lnm_sim_u24(data, 26, part.clutch_actual_state());
  if (part.vr_status_size() > 0) lnm_sim_vr_status(data, 30, part.vr_status(0));
  queue_at(time_us, lnm_sim_packet(kLnmSimVelocityKey, data));
}

void LnmSimPeriph::queue_data_part2(uint64_t time_us, const veltrin::protobuf::LintrelModuleData_LNMDataPart2& part) {
  std::array<uint8_t, kLnmSimDataLength> data{};
  RecordWriter(data)
      .u8(0, static_cast<uint8_t>(part.controller_12v_x10()))
      .u8(1, static_cast<uint8_t>(part.aux_harness_gnd_x10()))
      .u8(2, static_cast<uint8_t>(part.battery_a_volts_x10()))
      .u8(3, static_cast<uint8_t>(part.battery_b_volts_x10()))
      .u16(4, lnm_sim_offset(part.battery_a_amps_x100(), kLnmSimCurrentOffset))
      .u16(6, lnm_sim_offset(part.battery_b_amps_x100(), kLnmSimCurrentOffset))
      .u16(8, lnm_sim_offset(part.gyro_x_x100(), kLnmSimGyroOffset))
      .u16(10, lnm_sim_offset(part.gyro_z_x100(), kLnmSimGyroOffset))
      .u16(44, static_cast<uint16_t>(part.height_value_x100()))
      .u8(46, static_cast<uint8_t>((drives_ >= 1 ? 0x01 : 0) | (drives_ >= 2 ? 0x02 : 0)))
      .u8(47, static_cast<uint8_t>(part.protected_12v_x10()));
  for (int drive = 0; drive < std::min(part.vr_status_size(), 2); ++drive) {
    lnm_sim_vr_status(data, 12 + kLnmSimVrStatusLength * static_cast<std::size_t>(drive), part.vr_status(drive));
  }
  queue_at(time_us, lnm_sim_packet(kLnmSimControlAndVrKey, data));
}

}  // namespace Comm
