// The variable-rate drive state of the data processing thread
// (GUI_DATA_IN_MANUAL_RATE): which seeding drives are configured and
// detected, the rate each tank runs, its default and manual populations
// and the controllers' readings. Populations are seeds per acre.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kVrDriveSlots = 54;
inline constexpr int kVrTanks = 2;
inline constexpr int kVrSerialDrives = 4;
// Without electric drives slots 0 to 5 are the drive sections, three per
// Lintrel module, and each module has two serial drives.
inline constexpr int kVrDriveSections = 6;
inline constexpr int kVrDrivesPerLintrel = 3;
inline constexpr int kVrSerialsPerLintrel = 2;
// The drive sections that name serial drives 0 to 3.
inline constexpr int kVrFirstSerialSection = 6;
// vr_mode before the first variable-rate state report.
inline constexpr uint8_t kVrModeNoReport = 5;

// vr_drive_tank_t::status.
inline constexpr uint8_t kVrTankDetected = 1u << 0;
inline constexpr uint8_t kVrTankFresh = 1u << 1;  // reported within the last 5 s

// vr_drive_state_t::report_flags.
inline constexpr uint8_t kVrReportReceived = 1u << 0;
inline constexpr uint8_t kVrAutoloadActive = 1u << 1;  // the report's auto-load switches are active
inline constexpr uint8_t kVrMotorLockout = 1u << 2;    // a serial controller's marker value
inline constexpr uint8_t kVrQuickStartCountdown = 1u << 6;
inline constexpr uint8_t kVrQuickStartActive = 1u << 7;

struct vr_drive_tank_t {
  double default_population;
  double rate;  // the rate the state report gives
  double reported_target;
  double manual_rate;
  int16_t status_value_1;
  int16_t status_value_2;
  float drive_value_1;
  float drive_value_2;
  float drive_value_3;
  uint8_t status;       // kVrTank bits
  uint8_t drive_state;  // the electric drive's state, 15 none
  float drive_value_4;
};

struct vr_drive_slot_t {
  uint8_t section_state;  // the drive section's state; 1 (seeding): the slot is valid
  uint8_t controller_state;
  uint8_t module_status;
  std::array<vr_drive_tank_t, kVrTanks> tank;
  float report_value;
  float scale;
  float controller_value_1;
  float controller_value_2;
  float controller_value_3;
  float controller_value_4;
};

struct vr_serial_drive_t {
  uint8_t enabled;
  uint8_t detected;
  uint8_t fresh;
  uint8_t status_value_1;
  uint8_t status_value_2;
  double default_population;
  double rate;
  double reported_target;
  double manual_rate;
  float report_value;
  float scale;
};

struct vr_drive_state_t {
  uint8_t vr_mode;  // VRMode, kVrModeNoReport until the first report
  uint8_t report_a;
  uint8_t report_b;
  uint8_t enabled_drives;
  uint8_t detected_tanks;
  std::array<vr_drive_slot_t, kVrDriveSlots> drive;
  std::array<vr_serial_drive_t, kVrSerialDrives> serial;
  float gyro;  // hundredths as reported, negated above the bar
  uint8_t state_low;
  uint8_t state_high;
  uint8_t manual_mode;  // VR_MANUAL_MODE_SINGLE 0, VR_MANUAL_MODE_MULTIPLE 1
  uint8_t report_flags;
  std::array<uint32_t, 2> report_values;
};

// A slot's current target: the sum of its tanks' rates.
inline double vr_slot_target(const vr_drive_slot_t& slot) { return slot.tank[0].rate + slot.tank[1].rate; }
