// A row module's motor commands: staged from each motor control set for its
// fix, sent once the GPS time message of that fix went out, dropped when a
// later fix comes first. A motor that may not run gets one stop command.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_config_trace.h"
#include "comm/periph/srm_motor_targets.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Stages speeds in motors_, one slot per motor, and sends them in step with the GPS fixes.
// update_motor_commands fills the slots under the fix time of the control set.
// expire_motor_commands then stores a new fix in command_fix_us_ and drops slots from earlier
// ones, and send_motor_command sends a slot only when its fix equals the stored one. Commands for
// a fix therefore cannot go out before expire_motor_commands has run for it. A fix_us of 0 marks a
// slot with nothing to send.
constexpr uint32_t kSrmMotorCommandKey = 129;
constexpr uint32_t kSrmMotorIndexBits = 0x7;
constexpr uint32_t kSrmMotorModeBits = 0x7;
constexpr int kSrmMotorModeShift = 3;
constexpr uint32_t kSrmMotorHeadBits = 0x3FFF;  // motor, mode and the bits below the first speed
constexpr int kSrmMotorFirstSpeedShift = 14;
constexpr int kSrmMotorDistanceShift = 18;
constexpr uint8_t kSrmCommandModeBits = 0x0F;
constexpr int kSrmFirstPumpMotor = 3;

// The range test must come first, since shifting by a negative count or by 64 and more is
// undefined. A bit out of range reads as not selected.
bool srm_mask_bit(uint64_t mask, int bit) { return bit >= 0 && bit < 64 && ((mask >> bit) & 1) != 0; }

// The mode field: modes 1 to 3 only where the set selects the row or section.
uint32_t srm_motor_mode(uint8_t header, bool selected) {
  const uint32_t mode = header & kSrmCommandModeBits;
  // Header 0x12 gives mode 2 for a selected row and 0 for another. Modes outside 1 to 3 ignore the
  // selection and are cut to three bits, so 0x0C gives 4.
  if (mode >= 1 && mode <= 3 && !selected) return 0;
  return mode & kSrmMotorModeBits;
}

// Whether a pump's product mask selects the module: its row's section, or
// for the first module any section it serves.
bool srm_pump_selected(const SrmLiquidSections& sections, uint64_t mask, int row) {
  if (row >= 0) return srm_mask_bit(mask, sections.row_section[static_cast<std::size_t>(row)]);
  for (int s = 0; s < kSrmPlanterRows; ++s) {
    if (sections.weight[static_cast<std::size_t>(s)] > 0 && srm_mask_bit(mask, s)) return true;
  }
  return false;
}

}  // namespace

void PeriphSrm::update_motor_commands(const ThreadComm::comm_in_srm_motor_control& command,
                                      std::span<const uint16_t, kSrmPlanterRows> row_status, uint32_t& stale) {
  if (state_ != SRM_STATE_RUNNING) return;
  // A set older than the last announced fix could never match it in send_motor_command, so it is
  // counted and ignored; one for the same fix is still accepted.
  if (command.fix_time_us < command_fix_us_) {
    ++stale;
    return;
  }
  const std::optional<int> found = ThreadComm::module_to_row(row_map_, index);
  // A missing row and one outside the table both become -1, which the code below takes as no row.
  const int row = found && *found >= 0 && *found < kSrmPlanterRows ? *found : -1;
  for (int motor = 0; motor < kMotors; ++motor) {
    MotorSlot& slot = motors_[static_cast<std::size_t>(motor)];
    if (slot.fix_us != 0) ++stale;  // replaced before it was sent
    slot.word0 = (slot.word0 & ~kSrmMotorIndexBits) | static_cast<uint32_t>(motor);
    if (motor_active(motor, row)) {
      stage_motor(motor, row, command, row_status);
    } else if (slot.stopped) {
      // The last message sent was already a stop, so it is not repeated. Clearing fix_us also
      // withdraws a command that was staged but not sent.
      slot.fix_us = 0;
    } else {
      // The motor and mode bits stay, while both speeds and the distance go to 0. Once this is
      // sent, send_motor_command sets stopped, which ends the repeats.
      slot.word0 &= kSrmMotorHeadBits;
      slot.word1 = 0;
      slot.fix_us = command.fix_time_us;
    }
  }
}

// Motors 0 to 2 need a row, and stage_motor relies on that: it indexes command.drives by row
// without a check of its own. Only the pumps may run without one, on the first module.
bool PeriphSrm::motor_active(int motor, int row) const {
  const bool with_row = row >= 0;
  const SrmEquipment& equipment = setup_.equipment;
  switch (motor) {
    case 0:
      return with_row;
    case 1:
      return with_row && equipment.second_meter_drive;
    case 2:
      return with_row && equipment.insecticide_drive;
    default: {
      const bool first_module = index == 0 && row_map_.valid() && row_map_.first_module;
      return (with_row || first_module) && equipment.liquid_pumps;
    }
  }
}

void PeriphSrm::stage_motor(int motor, int row, const ThreadComm::comm_in_srm_motor_control& command,
                            std::span<const uint16_t, kSrmPlanterRows> row_status) {
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t distance = 0;
  bool selected = false;
  if (motor < kSrmFirstPumpMotor) {
    const ThreadComm::MotorDriveRecord& drive = command.drives[static_cast<std::size_t>(row)];
    distance = drive.distance_ft_x100;
    // Motor 2 is selected by calibration_rows, motors 0 and 1 by drive_mask. Only those two have
    // an entry in tanks.
    if (motor == 2) {
      first = srm_insecticide_speed(drive.insecticide_rate);
      second = srm_insecticide_speed(drive.next_insecticide_rate);
      selected = srm_mask_bit(command.calibration_rows, row);
    } else {
      const ThreadComm::SrmTankCommand& tank = drive.tanks[static_cast<std::size_t>(motor)];
      first = tank.command;
      second = tank.next_command;
      selected = srm_mask_bit(command.drive_mask, row);
    }
  } else {
    const auto product_index = static_cast<std::size_t>(motor - kSrmFirstPumpMotor);
    const ThreadComm::KDoseProductRecord& product = command.kdose[product_index];
    const SrmLiquidSections& sections = setup_.liquid[product_index];
    // Without a row of its own, the first module gets its targets from the row status and the
    // number of rows instead.
    const SrmLiquidTargets targets = row >= 0 ? srm_row_liquid_targets(sections, product, row)
                                              : srm_first_module_liquid_targets(sections, product, row_status,
                                                                                setup_.num_rows);
    first = srm_pump_speed(targets.first);
    second = srm_pump_speed(targets.second);
    distance = targets.distance;
    selected = srm_pump_selected(sections, product.section_mask, row);
  }
  MotorSlot& slot = motors_[static_cast<std::size_t>(motor)];
  // The motor sits in bits 0-2, the mode in bits 3-5 and the first speed from bit 14 up. Motor 3
  // in mode 2, with a speed of 100 after the mask, gives 0x190013.
  slot.word0 = static_cast<uint32_t>(motor) | srm_motor_mode(command.header, selected) << kSrmMotorModeShift |
               (first & kSrmMaxMotorSpeed) << kSrmMotorFirstSpeedShift;
  slot.word1 = (second & kSrmMaxMotorSpeed) | srm_motor_distance(distance) << kSrmMotorDistanceShift;
  slot.fix_us = command.fix_time_us;
}

bool PeriphSrm::has_due_motor_command() const {
  if (state_ != SRM_STATE_RUNNING) return false;
  for (const MotorSlot& slot : motors_) {
    // Earlier fixes count here too, but expire_motor_commands clears them as it moves
    // command_fix_us_ on, and update_motor_commands refuses new ones.
    if (slot.fix_us != 0 && slot.fix_us <= command_fix_us_) return true;
  }
  return false;
}

void PeriphSrm::expire_motor_commands(int64_t fix_time_us, uint32_t& missed) {
  // From here on, older control sets are refused. Slots for this very fix become due, and those
  // for a later one keep waiting.
  command_fix_us_ = fix_time_us;
  for (MotorSlot& slot : motors_) {
    if (slot.fix_us != 0 && slot.fix_us < fix_time_us) {
      slot.fix_us = 0;
      ++missed;
    }
  }
}

int PeriphSrm::send_motor_command(std::span<uint8_t> packet) {
  for (MotorSlot& slot : motors_) {
    if (slot.fix_us == 0 || slot.fix_us != command_fix_us_) continue;
    // Shifting the bytes out puts the low byte first on any host: 0x190013 goes out as 13 00 19
    // 00.
    const std::array<uint8_t, 8> data{
        static_cast<uint8_t>(slot.word0),       static_cast<uint8_t>(slot.word0 >> 8),
        static_cast<uint8_t>(slot.word0 >> 16), static_cast<uint8_t>(slot.word0 >> 24),
        static_cast<uint8_t>(slot.word1),       static_cast<uint8_t>(slot.word1 >> 8),
        static_cast<uint8_t>(slot.word1 >> 16), static_cast<uint8_t>(slot.word1 >> 24)};
    const int length = write_can_message(packet, kSrmMotorCommandKey, data);
    // The slot keeps its fix, so the command can be tried again until a later fix expires it.
    if (length == 0) return 0;
    if (opt::d_srm_detailed || opt::d_detailed_log) {
      debug_printf(DLOG_TS "%s\n", get_current_time_us(),
                   srm_motor_command_trace(static_cast<uint32_t>(address), data).c_str());
    }
    slot.fix_us = 0;
    // Judged by what was sent, so an active motor whose speeds and distance are all 0 counts as
    // stopped too.
    slot.stopped = slot.word1 == 0 && (slot.word0 >> kSrmMotorFirstSpeedShift) == 0;
    return length;
  }
  return 0;
}

}  // namespace Comm
