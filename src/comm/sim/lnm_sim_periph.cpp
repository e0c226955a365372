// The simulated Lintrel module's answers and data messages.
#include "comm/sim/lnm_sim_periph.h"

#include <algorithm>
#include <array>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/drivers/lnm_commands.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/lnm_messages.h"
#include "comm/record_writer.h"

namespace Comm {
namespace {

using veltrin::protobuf::LintrelModuleData_VRStatus;

constexpr uint8_t kLnmSimFirstAddress = 4;
// 32 data bytes and the byte that names the block.
constexpr std::size_t kLnmSimEepromLength = 33;
constexpr uint8_t kLnmSimSectionOn = 3;
// A flag added to the "on" value, not a value of its own: a section that isn't planting is sent as
// 3 | 4 = 7.
constexpr uint8_t kLnmSimSectionNotPlanting = 4;
constexpr uint64_t kLnmSimReportPeriodUs = 100'000;
constexpr uint64_t kLnmSimEventPeriodUs = 1'000'000;
// The transition message: 20 entries of the number (bits 0-6) and level
// (bit 7), then the time in ms of a clock that wraps with the connectors'
// 4.096 s seed-transition stamps.
constexpr std::size_t kLnmSimTransitionEntries = 20;
constexpr std::size_t kLnmSimTransitionEntryBytes = 3;
constexpr uint64_t kLnmSimTransitionClockMs = 4096;

// Frames a message the way handle_packet reads one: the data length in byte 1, the message key in
// the id, the data behind the header. Bytes past the data stay zero.
SimPacket lnm_sim_packet(uint32_t key, std::span<const uint8_t> data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

// Wraps into the 16-bit field (a recorded value may be anything).
uint16_t lnm_sim_offset(int32_t value, int32_t offset) {
  // Added as unsigned numbers, where wrapping is defined; signed overflow would not be. With an
  // offset of 1000, -150 becomes 850.
  return static_cast<uint16_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(offset));
}

// Fills one drive block that starts at byte `at` of a data message. The field positions count from
// the block's start, so the same code serves the block of the first data message and both blocks
// of the second.
void lnm_sim_vr_status(std::span<uint8_t> data, std::size_t at, const LintrelModuleData_VRStatus& drive) {
  using namespace lnm_drive;
  // The device type is cut to three bits and put in bits 1 to 3, so type 2 adds 4 and a larger
  // type can't spill into the present flag.
  const auto flags = static_cast<uint8_t>((drive.device_found() ? kFound : 0) | ((drive.device_type() & 7u) << 1) |
                                          (drive.device_present() ? kPresent : 0));
  RecordWriter(data.subspan(at, kBytes))
      .u8(kFlags, flags)
      .u8(kMotorStability, static_cast<uint8_t>(drive.motor_stability_x100()))
      .u8(kAvgFollowError, static_cast<uint8_t>(lnm_sim_offset(drive.avg_motor_follow_error(), kLnmFollowErrorOffset)))
      .u8(kAbsFollowError, static_cast<uint8_t>(drive.abs_motor_follow_error_d10()))
      .u16(kPwmControlPercent, static_cast<uint16_t>(drive.pwm_control_percent_x10()))
      .u16(kActualMotorSpeed, static_cast<uint16_t>(drive.actual_motor_speed_x10()))
      .u16(kSetMotorSpeed, static_cast<uint16_t>(drive.set_motor_speed_x10()))
      .u16(kOilPressure, static_cast<uint16_t>(drive.oil_pressure_x10()))
      .u16(kRpsError, lnm_sim_offset(drive.rps_error_x100(), kLnmRpsErrorOffset))
      .u16(kMotorRevCount, static_cast<uint16_t>(drive.motor_rev_count()));
}

// Three little-endian bytes.
void lnm_sim_u24(std::span<uint8_t> data, std::size_t at, uint32_t value) {
  // The low word goes first, then bits 16 to 23; the top byte is dropped. 0x123456 is stored as 56
  // 34 12.
  RecordWriter(data).u16(at, static_cast<uint16_t>(value)).u8(at + 2, static_cast<uint8_t>(value >> 16));
}

}  // namespace

// state_ is built from sections_, so sections_ must stay declared before it in the class. Of 36
// sections module 0 counts 36 and module 1 counts 12: the count is only kept from going below 0,
// and queue_swath_data does the limiting to 24. The version is held by reference and has to
// outlive the module.
LnmSimPeriph::LnmSimPeriph(int index, int total_sections, SimImageVersion& version)
    : SimPeriph(kIdGroupCan, kNoSimSubAddress, static_cast<uint8_t>(kLnmSimFirstAddress + index)),
      index_(index),
      sections_(std::max(total_sections - kLnmSimSectionsPerModule * index, 0)),
      version_(version),
      state_(index, sections_) {
  version_.load();
}

// Sorts the display's packets by message key. Answers are queued and leave through next_packet;
// commands go to state_, stamped with now_us_ because this signature carries no time.
void LnmSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  // A PDU2 id has no destination address, so it can't be meant for this module alone; for the
  // others the destination must be this module's address.
  if (is_pdu2(id) || pdu_specific(id) != address()) return;
  const uint32_t key = can_key(id);
  if (key == INCAB_PGN_CAN_RESET_PERIPHERAL) {
    queue_now(lnm_sim_packet(INCAB_PGN_CAN_PERIPHERAL_VERSION, version_.bytes()));
    // Reporting stops until the next poll turns starting_ into running_. The reset leaves the
    // drives, outputs and configuration in state_ as they are, and recorded_ too.
    running_ = false;
    starting_ = true;
  } else if (key == INCAB_PGN_CAN_LNM_GET_EEPROM) {
    const std::span<const uint8_t> request = incab_data(packet);
    // The block number is read from the first byte, so a request without data gets no answer.
    if (request.empty()) return;
    std::array<uint8_t, kLnmSimEepromLength> data{};
    // The requested number comes back in the last byte; the 32 bytes before it stay zero.
    data.back() = request[0];
    queue_now(lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_EEPROM, data));
  } else if (key == INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA) {
    state_.take_vr_command(incab_data(packet), now_us_);
  } else if (key == INCAB_PGN_CAN_LNM_SET_SWATH_DATA) {
    state_.take_swath_command(incab_data(packet), now_us_);
  } else if (key == INCAB_PGN_CAN_LNM_SET_EEPROM) {
    state_.take_config_block(incab_data(packet));
  }
}

void LnmSimPeriph::handle_packet_at(std::span<const uint8_t> packet, uint64_t now_us) {
  // The clock has to move before the packet is handled, since the commands are stamped with it. An
  // earlier time leaves it where it is, so state_ doesn't see time run backwards.
  now_us_ = std::max(now_us_, now_us);
  handle_packet(packet);
}

bool LnmSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  now_us_ = std::max(now_us_, now_us);
  // The periods are counted from this poll, not from the reset packet, which may have come through
  // handle_packet without a time.
  if (starting_) {
    // Reports start 100 ms after the first poll that follows the reset.
    starting_ = false;
    running_ = true;
    next_report_us_ = now_us + kLnmSimReportPeriodUs;
    next_events_us_ = now_us + kLnmSimEventPeriodUs;
  }
  if (running_ && now_us >= next_events_us_) {
    // Counted from now, not from the time it was due: a late poll delays the following messages
    // instead of releasing several at once.
    next_events_us_ = now_us + kLnmSimEventPeriodUs;
    queue_now(lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_EVENT_CODE_DATA, state_.event_message()));
  }
  // Once a record has been queued recorded_ stays set, through resets as well, so the module's own
  // data messages don't mix with replayed ones.
  if (own_reports_ && running_ && !recorded_ && now_us >= next_report_us_) {
    next_report_us_ = now_us + kLnmSimReportPeriodUs;
    queue_now(lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, state_.velocity_message(now_us)));
    // Built for the same now_us as the velocity message, so the state doesn't advance between the
    // two and both describe one moment.
    queue_now(lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, state_.control_message(now_us)));
  }
  // Switchings made while the module isn't running stay in state_ and go out once it runs.
  if (running_) queue_transitions();
  if (!SimPeriph::next_packet(now_us, out)) return false;
  // The display takes the latest data messages with each swath message.
  if (can_key(incab_id(out)) == INCAB_PGN_CAN_LNM_SEND_SWATH_DATA) state_.data_taken();
  return true;
}

void LnmSimPeriph::queue_transitions() {
  // Taking the list also empties it, so a switching is reported once.
  const std::vector<LnmSimTransition> transitions = state_.take_transitions();
  // Split into messages of 20 entries: 45 switchings make messages of 20, 20 and 5. Unused entries
  // stay zero, which can't be mistaken for a switching because the numbers start at 1.
  for (std::size_t first = 0; first < transitions.size(); first += kLnmSimTransitionEntries) {
    std::array<uint8_t, kLnmSimTransitionEntries * kLnmSimTransitionEntryBytes> data{};
    RecordWriter writer(data);
    const std::size_t n = std::min(kLnmSimTransitionEntries, transitions.size() - first);
    for (std::size_t i = 0; i < n; ++i) {
      const LnmSimTransition& transition = transitions[first + i];
      // 5,000,000 us is 5000 ms, sent as 5000 - 4096 = 904.
      const auto ms = static_cast<uint16_t>(transition.time_us / 1000 % kLnmSimTransitionClockMs);
      // Number 25 going high is sent as 0x99, going low as 0x19.
      writer.u8(i * kLnmSimTransitionEntryBytes, static_cast<uint8_t>(transition.number | (transition.high ? 0x80 : 0)))
          .u16(i * kLnmSimTransitionEntryBytes + 1, ms);
    }
    queue_now(lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_TRANSITION_DATA, data));
  }
}

void LnmSimPeriph::queue_swath_data(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location) {
  std::array<uint8_t, kLnmSimSectionsPerModule> data{};
  const uint64_t planting = location.swath_physical_planting();
  for (int i = 0; i < std::min(kLnmSimSectionsPerModule, sections_); ++i) {
    // The recorded mask covers the whole planter, 24 bits to a module: section 3 of module 1 is
    // bit 27.
    const int bit = kLnmSimSectionsPerModule * index_ + i;
    // Sections past the mask's 64 rows read as not planting.
    const bool planted = bit >= 0 && bit < 64 && ((planting >> bit) & 1u) != 0;
    data[static_cast<std::size_t>(i)] = planted ? kLnmSimSectionOn : kLnmSimSectionOn | kLnmSimSectionNotPlanting;
  }
  // Kept for the status byte of queue_data_part2, so a location has to be queued before the part 2
  // data that should show its drives. Until the first location the count is 0.
  drives_ = location.vr_serial_drive_size();
  queue_at(time_us, lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, data));
}

void LnmSimPeriph::queue_data_part1(uint64_t time_us, const veltrin::protobuf::LintrelModuleData_LNMDataPart1& part) {
  // From here on next_packet leaves the two data messages to the records.
  recorded_ = true;
  const auto& flags = part.flags();
  // The speed source takes bits 2 and 3, so it is cut to two bits: source 2 adds 0x08.
  const auto status = static_cast<uint8_t>(
      (flags.gps_stable() ? 0x01 : 0) | (flags.radar_stable() ? 0x02 : 0) | ((flags.lnm_speed_source() & 3u) << 2) |
      (flags.creep_active_flag() ? 0x10 : 0) | (flags.lifted() ? 0x20 : 0) | (flags.disable_early_start() ? 0x40 : 0) |
      (flags.allow_early_start() ? 0x80 : 0));
  // The acceleration keeps the low 15 bits and the top bit tells speeding up from slowing down;
  // without the mask a large value would set that bit.
  const auto forward = static_cast<uint16_t>((lnm_sim_offset(part.forward_accel_x100(), kLnmAccelOffset) & 0x7FFF) |
                                             (flags.accel_decel() ? 0x8000 : 0));
  using namespace lnm_hz50;
  std::array<uint8_t, kLnm50HzMessageBytes> data{};
  RecordWriter(data)
      .u16(kLnmVelocity, static_cast<uint16_t>(part.lnm_velocity_x100()))
      .u16(kGpsVelocity, static_cast<uint16_t>(part.gps_velocity_x100()))
      .u16(kRadarVelocity, static_cast<uint16_t>(part.radar_velocity_x100()))
      .u8(kFlags, status)
      .u16(kDistToVrEvent, static_cast<uint16_t>(part.dist_to_vr_event_x100()))
      .u16(kDistToSwathEvent, static_cast<uint16_t>(part.dist_to_swath_event_x100()))
      .u16(kXAccel, lnm_sim_offset(part.x_acceleration_x100(), kLnmAccelOffset))
      .u16(kYAccel, lnm_sim_offset(part.y_acceleration_x100(), kLnmAccelOffset))
      .u16(kZAccel, lnm_sim_offset(part.z_acceleration_x100(), kLnmAccelOffset))
      .u16(kForwardAccel, forward)
      .u16(kBaselineAccel, lnm_sim_offset(part.baseline_accel_x100(), kLnmAccelOffset))
      .u16(kStopVrdAccelSpeed, static_cast<uint16_t>(part.stop_vrd_accel_speed_x100()))
      .u8(kOilTemp, static_cast<uint8_t>(part.oil_temp()))
      .u8(kHarnessId, static_cast<uint8_t>(index_));
  lnm_sim_u24(data, kClutchDesired, part.clutch_desired_state());
  lnm_sim_u24(data, kClutchActual, part.clutch_actual_state());
  // This message has room for one drive, the module's first. Without a recorded status its block
  // stays zero, found flag included.
  if (part.vr_status_size() > 0) lnm_sim_vr_status(data, kDrive, part.vr_status(0));
  queue_at(time_us, lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, data));
}

// Volts go out as plain tenths, while currents and gyro rates can be negative and are shifted by
// an offset. The status byte comes from the drive count of the last queued location, not from this
// record.
void LnmSimPeriph::queue_data_part2(uint64_t time_us, const veltrin::protobuf::LintrelModuleData_LNMDataPart2& part) {
  recorded_ = true;
  using namespace lnm_control;
  std::array<uint8_t, kLnmControlMessageBytes> data{};
  RecordWriter(data)
      .u8(kController12v, static_cast<uint8_t>(part.controller_12v_x10()))
      .u8(kAuxHarnessGnd, static_cast<uint8_t>(part.aux_harness_gnd_x10()))
      .u8(kBatteryAVolts, static_cast<uint8_t>(part.battery_a_volts_x10()))
      .u8(kBatteryBVolts, static_cast<uint8_t>(part.battery_b_volts_x10()))
      .u16(kBatteryAAmps, lnm_sim_offset(part.battery_a_amps_x100(), kLnmCurrentOffset))
      .u16(kBatteryBAmps, lnm_sim_offset(part.battery_b_amps_x100(), kLnmCurrentOffset))
      .u16(kGyroX, lnm_sim_offset(part.gyro_x_x100(), kLnmGyroOffset))
      .u16(kGyroZ, lnm_sim_offset(part.gyro_z_x100(), kLnmGyroOffset))
      .u16(kHeight, static_cast<uint16_t>(part.height_value_x100()))
      .u8(kStatus, static_cast<uint8_t>((drives_ >= 1 ? 0x01 : 0) | (drives_ >= 2 ? 0x02 : 0)))
      .u8(kProtected12v, static_cast<uint8_t>(part.protected_12v_x10()));
  const std::array<std::size_t, 2> drive_blocks = {kDrive1, kDrive2};
  // The record's entries 0 and 1 fill the blocks of the module's drives 1 and 2; further entries
  // have no block and are left out.
  for (int drive = 0; drive < std::min(part.vr_status_size(), 2); ++drive) {
    lnm_sim_vr_status(data, drive_blocks[static_cast<std::size_t>(drive)], part.vr_status(drive));
  }
  queue_at(time_us, lnm_sim_packet(INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, data));
}

}  // namespace Comm
