// The records of the Lintrel health checks' GUI data packets: the four
// result records that the tests run with and the test log keeps, the
// manual swath and hydraulic motor purge records, and the log's four
// records together. A value-initialised record is the cleared one.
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

// GUI_DATA_IN_LNM_POWER_TEST: the voltage/current check; test_state 7 is complete.
struct GuiLnmPowerTestRecord {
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

  bool operator==(const GuiLnmPowerTestRecord&) const = default;
};

// GUI_DATA_IN_LNM_STABILITY_TEST: the motor stability check; test_state 3 is complete.
struct GuiLnmStabilityTestRecord {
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

  bool operator==(const GuiLnmStabilityTestRecord&) const = default;
};

struct LintrelWiringSectionResult {
  int32_t enabled = 0;
  int32_t tested = 0;
  int32_t passed = 0;
  std::array<uint8_t, kLintrelPlanterRows> rows_expected{};  // rows the configuration gives the section
  std::array<uint8_t, kLintrelPlanterRows> rows_detected{};  // rows on which the test saw it act
  bool operator==(const LintrelWiringSectionResult&) const = default;
};

// GUI_DATA_IN_LNM_WIRING_TEST: the setup/wiring check; test_state 4 is complete.
struct GuiLnmWiringTestRecord {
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

  bool operator==(const GuiLnmWiringTestRecord&) const = default;
};

// GUI_DATA_IN_LNM_ORIENTATION_TEST: the module orientation check; test_state 4 is complete.
struct GuiLnmOrientationTestRecord {
  int32_t test_state = 0;
  int32_t test_date = 0;
  float starting_max_accel = 0;
  float stopping_max_accel = 0;
  float vertical_min_accel = FLT_MAX;  // the first reading replaces it
  int32_t early_start_set = 0;
  int32_t lnm_orientation = 0;  // 0..12

  bool operator==(const GuiLnmOrientationTestRecord&) const = default;
};

// GUI_DATA_IN_LNM_MANUAL_SWATH_TEST: in the block of section s, byte r + 1
// is 1 when row r delivered seeds while s alone was on.
struct GuiLnmManualSwathTestRecord {
  static constexpr int kRowBytes = kLintrelPlanterRows + 2;

  int32_t test_state = 0;
  int32_t test_date = 0;
  std::array<std::array<uint8_t, kRowBytes>, kLintrelSwathSections> rows_detected{};
  int32_t current_section = 0;

  bool operator==(const GuiLnmManualSwathTestRecord&) const = default;
};

// GUI_DATA_IN_LINTREL_MOTOR_PURGE
struct GuiLintrelMotorPurgeRecord {
  int32_t purge_state = 0;
  int32_t elapsed_us = 0;  // in the purging state, 0 to 1,000,000
  int32_t start_date = 0;  // seconds since 1970
  int32_t duration_us = 0;

  bool operator==(const GuiLintrelMotorPurgeRecord&) const = default;
};

// GUI_DATA_IN_LINTREL_TEST_LOG: the previous results of the four checks.
struct GuiLintrelTestLogRecord {
  GuiLnmPowerTestRecord power;
  GuiLnmStabilityTestRecord stability;
  GuiLnmWiringTestRecord wiring;
  GuiLnmOrientationTestRecord orientation;

  bool operator==(const GuiLintrelTestLogRecord&) const = default;
};
