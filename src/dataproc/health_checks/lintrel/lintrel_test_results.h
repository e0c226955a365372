// The result records of the four Lintrel module health checks (voltage /
// current, motor stability, setup / wiring, module orientation) over their
// GUI records, their empty values, and the pass limits of the
// voltage/current check.
#pragma once

#include <array>
#include <cstdint>

#include "packets/gui_lintrel_test_records.h"

// Seven floats in the order of LintrelPowerReading: a maximum for the
// currents, a symmetric bound for the ground, a minimum for the others.
struct LintrelPowerLimits {
  std::array<float, kLintrelPowerQuantities> value{};
};

struct LintrelDriveMotorLimits {
  float pwm_voltage_min = 0;
  float pwm_current_max = 0;
  float sensor_voltage_min = 0;
};

struct LintrelSectionLimits {
  float pwm_voltage_min = 0;
  float pwm_current_max = 0;
};

// Voltage/current check; test_state 7 is complete.
struct LintrelPowerTestResults : GuiLnmPowerTestRecord {
  void clear() { *this = LintrelPowerTestResults{}; }
  bool operator==(const LintrelPowerTestResults&) const = default;

  // Pass checks: module 0..1, quantity 0..6, motor 0..5, section 0..53;
  // any argument outside its range fails.
  bool no_load_ok(int module, int quantity) const;
  bool full_load_ok(int module, int quantity) const;
  bool sensor_output_ok(int module, int quantity) const;
  bool drive_motor_pwm_voltage_ok(int motor) const;
  bool drive_motor_pwm_current_ok(int motor) const;
  bool drive_motor_sensor_voltage_ok(int motor) const;
  bool swath_section_pwm_voltage_ok(int section) const;
  bool swath_section_pwm_current_ok(int section) const;

  // Whether a module's full-load, sensor-output and drive-motor checks use
  // limit set B rather than A.
  bool uses_limit_set_b(int module) const;
  LintrelSectionLimits swath_section_limits(int section) const;
  // The limits of motor 0..5 (its module's limit set).
  const LintrelDriveMotorLimits& drive_motor_limits(int motor) const;
  // The one clutch current limit shown for the whole record.
  float swath_clutch_current_limit() const;
  static LintrelPowerLimits no_load_limits();
  static LintrelPowerLimits sensor_output_limits();
  static LintrelPowerLimits full_load_limits();
  // The limit of quantity 0..6; 0 for any other quantity.
  static float limit_value(const LintrelPowerLimits& limits, int quantity);
  // Every quantity of the reading within its limit: at least the minimum,
  // at most the maximum of a current, within the bound of the ground.
  static bool reading_within(const LintrelPowerLimits& limits, const LintrelPowerReading& reading);
};

// Motor stability check; test_state 3 is complete.
struct LintrelStabilityTestResults : GuiLnmStabilityTestRecord {
  void clear() { *this = LintrelStabilityTestResults{}; }
  bool operator==(const LintrelStabilityTestResults&) const = default;
};

// Setup/wiring check; test_state 4 is complete.
struct LintrelWiringTestResults : GuiLnmWiringTestRecord {
  void clear() { *this = LintrelWiringTestResults{}; }
  bool operator==(const LintrelWiringTestResults&) const = default;
};

// Module orientation check; test_state 4 is complete.
struct LintrelOrientationTestResults : GuiLnmOrientationTestRecord {
  void clear() { *this = LintrelOrientationTestResults{}; }
  bool operator==(const LintrelOrientationTestResults&) const = default;
};
