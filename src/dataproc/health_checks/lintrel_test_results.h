// The result records of the four Lintrel module health checks (voltage /
// current, motor stability, setup / wiring, module orientation), their
// empty values, and the pass limits of the voltage/current check.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>

inline constexpr int kLintrelTestModules = 2;
inline constexpr int kLintrelDriveMotors = 6;
inline constexpr int kLintrelSwathSections = 54;
inline constexpr int kLintrelPlanterRows = 54;
inline constexpr int kLintrelPowerQuantities = 7;
inline constexpr int kLintrelStabilitySubtests = 4;

// One module's measurements at one stage of the voltage/current check.
struct LintrelPowerReading {
  float battery_a_voltage = 0;
  float battery_a_current = 0;
  float battery_b_voltage = 0;
  float battery_b_current = 0;
  float protected_12v_voltage = 0;
  float controller_12v_voltage = 0;
  float aux_harness_ground_voltage = 0;
  bool operator==(const LintrelPowerReading&) const = default;
};

// The quantities 0..6 of a reading, in the order above.
inline constexpr std::array<float LintrelPowerReading::*, kLintrelPowerQuantities> kLintrelPowerQuantityFields{
    &LintrelPowerReading::battery_a_voltage,         &LintrelPowerReading::battery_a_current,
    &LintrelPowerReading::battery_b_voltage,         &LintrelPowerReading::battery_b_current,
    &LintrelPowerReading::protected_12v_voltage,     &LintrelPowerReading::controller_12v_voltage,
    &LintrelPowerReading::aux_harness_ground_voltage};

struct LintrelDriveMotorPowerResult {
  int32_t tested = 0;
  float pwm_voltage = 0;
  float pwm_current = 0;
  float sensor_voltage = 0;
  bool operator==(const LintrelDriveMotorPowerResult&) const = default;
};

struct LintrelSectionPowerResult {
  int32_t tested = 0;
  int32_t clutch_count = 0;  // clutches driven by the section
  float pwm_voltage = 0;
  float pwm_current = 0;
  bool operator==(const LintrelSectionPowerResult&) const = default;
};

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
struct LintrelPowerTestResults {
  int32_t test_state = 0;
  int32_t test_date = 0;  // seconds since 1970
  uint8_t lnm_count = 0;
  uint8_t swath_control_style = 0;
  uint8_t swath_clutch_type = 1;  // CLUTCH_TYPE_AIR
  std::array<uint8_t, kLintrelTestModules> lnm_hardware_id{};
  std::array<LintrelPowerReading, kLintrelTestModules> no_load{};
  int32_t no_load_test_passed = 0;
  std::array<LintrelPowerReading, kLintrelTestModules> full_load{};
  int32_t full_load_test_passed = 0;
  std::array<LintrelPowerReading, kLintrelTestModules> sensor_output{};
  int32_t sensor_output_test_passed = 0;
  std::array<LintrelDriveMotorPowerResult, kLintrelDriveMotors> drive_motors{};  // 1-3 module 1, 4-6 module 2
  int32_t active_drive_motor = 0;
  int32_t drive_motors_tested = 0;
  int32_t drive_motor_test_passed = 0;
  std::array<LintrelSectionPowerResult, kLintrelSwathSections> swath_sections{};
  int32_t active_swath_section = 0;
  int32_t swath_sections_tested = 0;
  int32_t swath_section_test_passed = 0;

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
  // The one clutch current limit shown for the whole record.
  float swath_clutch_current_limit() const;
  static LintrelPowerLimits no_load_limits();
  // The limit of quantity 0..6; 0 for any other quantity.
  static float limit_value(const LintrelPowerLimits& limits, int quantity);
};

// Motor stability check; test_state 3 is complete.
struct LintrelStabilityTestResults {
  using PerSubtest = std::array<std::array<float, kLintrelStabilitySubtests>, kLintrelDriveMotors>;

  int32_t test_state = 0;
  int32_t test_date = 0;
  int32_t drive_motor_count = 0;
  int32_t active_subtest = 0;  // 4 when all four are done
  int32_t percent_complete = 0;
  int32_t test_passed = 0;
  std::array<int32_t, kLintrelDriveMotors> drive_motor_tested{};
  std::array<int32_t, kLintrelDriveMotors> drive_motor_stalled{};
  PerSubtest stability{};
  PerSubtest average_error{};
  PerSubtest absolute_error{};

  void clear() { *this = LintrelStabilityTestResults{}; }
  bool operator==(const LintrelStabilityTestResults&) const = default;
};

struct LintrelWiringSectionResult {
  int32_t enabled = 0;
  int32_t tested = 0;
  int32_t passed = 0;
  std::array<uint8_t, kLintrelPlanterRows> rows_expected{};  // rows the configuration gives the section
  std::array<uint8_t, kLintrelPlanterRows> rows_detected{};  // rows on which the test saw it act
  bool operator==(const LintrelWiringSectionResult&) const = default;
};

// Setup/wiring check; test_state 4 is complete.
struct LintrelWiringTestResults {
  int32_t test_state = 0;
  int32_t test_date = 0;
  std::array<int8_t, kLintrelPlanterRows> autoload_row_failed{};
  std::array<LintrelWiringSectionResult, kLintrelDriveMotors> drive_motor_sections{};
  int32_t active_drive_motor_section = 0;
  int32_t drive_motor_section_total = 0;
  int32_t drive_motor_test_passed = 0;
  std::array<LintrelWiringSectionResult, kLintrelSwathSections> swath_sections{};
  int32_t swath_section_count = 0;
  int32_t active_swath_section = 0;
  int32_t swath_section_total = 0;
  int32_t swath_section_test_passed = 0;

  void clear() { *this = LintrelWiringTestResults{}; }
  bool operator==(const LintrelWiringTestResults&) const = default;
};

// Module orientation check; test_state 4 is complete.
struct LintrelOrientationTestResults {
  int32_t test_state = 0;
  int32_t test_date = 0;
  float starting_max_accel = 0;
  float stopping_max_accel = 0;
  float vertical_min_accel = FLT_MAX;  // the first reading replaces it
  int32_t early_start_set = 0;
  int32_t lnm_orientation = 0;  // 0..12

  void clear() { *this = LintrelOrientationTestResults{}; }
  bool operator==(const LintrelOrientationTestResults&) const = default;
};
