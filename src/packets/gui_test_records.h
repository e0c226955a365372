// The records of the health-check tests' GUI data packets, with the fields
// the GUI reads of them; each test grows its own. Each packet is its type,
// then the record at offset 4 (read with memcpy).
#pragma once

#include <cstdint>

// GUI_DATA_IN_LNM_POWER_TEST
struct GuiLnmPowerTestRecord {};
// GUI_DATA_IN_LNM_STABILITY_TEST
struct GuiLnmStabilityTestRecord {};
// GUI_DATA_IN_LNM_WIRING_TEST
struct GuiLnmWiringTestRecord {};
// GUI_DATA_IN_LNM_MANUAL_SWATH_TEST
struct GuiLnmManualSwathTestRecord {};
// GUI_DATA_IN_LNM_ORIENTATION_TEST
struct GuiLnmOrientationTestRecord {
  int32_t gui_state;
};
// GUI_DATA_IN_LINTREL_MOTOR_PURGE
struct GuiLintrelMotorPurgeRecord {};
// GUI_DATA_IN_LINTREL_TEST_LOG: the previous results.
struct GuiLintrelTestLogRecord {};

// GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST, _AIR_PURGE_TEST,
// _APPLIED_FORCE_TEST and _VOLTAGE_CURRENT_TEST
struct GuiKalvornTestRecord {
  int32_t test_state;
  int32_t percent_complete;
};

// GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST
struct GuiKRotorVoltageCurrentTestRecord {
  uint32_t state;
  uint32_t stage;
};
// GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST
struct GuiKRotorInsecticideVoltageCurrentTestRecord {
  uint32_t state;
  uint32_t stage;
};
// GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST
struct GuiKRotorInsecticideCalibrationTestRecord {
  uint32_t state;
};
// GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST
struct GuiVelloxVoltageCurrentTestRecord {
  uint32_t state;
  uint32_t stage;
  int32_t ssft;
};
// GUI_DATA_IN_KDOSE_QUICK_TEST
struct GuiKDoseQuickTestRecord {
  uint32_t state;
  uint32_t stage;
  int32_t ssft;
};
// GUI_DATA_IN_KDOSE_PUMP_CALIBRATION
struct GuiKDosePumpCalibrationRecord {
  uint32_t state;
  uint32_t rate_stage;
  uint32_t cycle;  // the step within the rate point
  uint32_t steps;
  uint32_t duty_cycle_stage;
};
// GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST
struct GuiSystemVoltageCurrentTestRecord {
  uint32_t state;
  uint32_t stage;
};
