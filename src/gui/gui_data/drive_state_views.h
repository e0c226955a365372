// How the GUI reads the data processing thread's variable-rate drive state
// (packet 20) and swath section status (packet 21): the drive, gyro,
// quick-start, tank and swath-section figures the tiles show.
#pragma once

#include <cstdint>

#include "packets/population_status.h"
#include "packets/swath_section_status.h"
#include "packets/vr_drive_state.h"

namespace Gui {

// A drive slot or serial drive that is configured.
inline bool drive_present(const vr_drive_slot_t& slot) { return slot.section_state != 0; }
inline bool drive_present(const vr_serial_drive_t& serial) { return serial.enabled == 1; }

// The tank a drive slot draws from: 0 while tank 0 runs, else 1 while
// tank 1 runs, else -1.
inline int drive_slot_tank(const vr_drive_slot_t& slot) {
  if (slot.tank[0].rate > 0.0) return 0;
  return slot.tank[1].rate > 0.0 ? 1 : -1;
}

// The tank (0 or 1) that 0-based row draws from on electric drives, whose
// drive slots are the rows; -1 for a row outside the population block's
// rows or whose slot runs neither tank.
inline int tank_of_row(const population_status_t& block, const vr_drive_state_t& drives, int row) {
  const int rows = block.row_count < kVrDriveSlots ? block.row_count : kVrDriveSlots;
  if (row < 0 || row >= rows) return -1;
  return drive_slot_tank(drives.drive[static_cast<std::size_t>(row)]);
}

// The gyro of the last state report: present (0 or 1), state (0 missing,
// 1 not zeroed, 2 good, 3 invalid) and turn rate (degrees per second,
// positive to the right).
inline uint8_t gyro_present(const vr_drive_state_t& state) { return state.state_low; }
inline uint8_t gyro_state(const vr_drive_state_t& state) { return state.state_high; }
inline float gyro_turn_rate(const vr_drive_state_t& state) { return state.gyro; }

// The program-clock time of the quick start the state report names.
inline int64_t quick_start_time(const vr_drive_state_t& state) {
  return static_cast<int64_t>((uint64_t{state.report_values[1]} << 32) | state.report_values[0]);
}

// A drive's duty cycle (percent) and stability (a fraction of 1), from
// the first tank's controller readings.
inline float drive_duty_cycle(const vr_drive_tank_t& tank) { return tank.drive_value_1; }
inline float drive_stability(const vr_drive_tank_t& tank) { return tank.drive_value_4; }

// A swath section that swath control has on: at least one controller
// section controls it and none of them is commanded off.
inline bool swath_section_on(const SwathSectionStatus& status, int section) {
  if (section < 0 || section >= kSwathStatusEntries) return false;
  const SwathSectionFlags& flags = status.swath_sections[static_cast<std::size_t>(section)];
  return flags.active_count > 0 && flags.flag_b != 0;
}

}  // namespace Gui
