// The limits of the variable-rate section, its drive sections, their tanks
// and its serial drives. The encoder, PWM, tank default, pump ratio, manual
// rate and calibration speed follow other settings: variable_rate_limits.h.
#pragma once

#define ORV_VR_SEEDS(label_text)                                                                            \
  .label = label_text, .units = "seeds/acre", .metric_units = "seeds/hectare", .factor = 2.471053816137119, \
  .ranges = {{0, 1000000}}

#define ORV_VR_SECONDS(label_text, decimal_places, low, high) \
  .label = label_text, .units = "seconds", .decimals = decimal_places, .ranges = {{low, high}}

#define ORV_VARIABLE_RATE_LIMITS(ROW, BUILT, ANY)                                                                     \
  ROW(PlanterConfig_VariableRate_CTDriveSection, state, PlanterConfig_VariableRate_DriveSection_State,                \
      .label = "variable rate drive motor state", .enum_options = true)                                               \
  ROW(PlanterConfig_VariableRate_CTDriveSection, rows, PlanterConfig_ActiveRows,                                      \
      .label = "variable rate drive motor rows", .enum_options = true)                                                \
  ROW(PlanterConfig_VariableRate_CTDriveSection, brand, PlanterConfig_VariableRate_DriveSection_Brand,                \
      .label = "variable rate drive motor brand", .enum_options = true)                                               \
  BUILT(PlanterConfig_VariableRate_CTDriveSection, encoder_pulses_per_rev)                                            \
  BUILT(PlanterConfig_VariableRate_CTDriveSection, pwm_frequency)                                                     \
  ROW(PlanterConfig_VariableRate_CTDriveSection, seeds_per_revolution, uint32_t, .label = "seeds per revolution",     \
      .units = "seeds", .ranges = {{3, 350}})                                                                         \
  ROW(PlanterConfig_VariableRate_CTDriveSection, gear_ratio, float, .label = "meter drive gear ratio", .decimals = 3, \
      .ranges = {{0.001, 100}})                                                                                       \
  ROW(PlanterConfig_VariableRate_CTDriveSection, gear_ratio_recommendation, float,                                    \
      .label = "meter drive gear ratio recommendation", .ranges = {{-1, 100}})                                        \
  ROW(PlanterConfig_VariableRate_CTDriveSection, start_delay, float,                                                  \
      ORV_VR_SECONDS("variable rate drive start delay", 3, 0, 1.275))                                                 \
  ROW(PlanterConfig_VariableRate_CTDriveSection, start_delay_recommendation, float,                                   \
      ORV_VR_SECONDS("variable rate drive start delay recommendation", 3, -1, 1.275))                                 \
  ROW(PlanterConfig_VariableRate_CTDriveSection, stop_delay, float,                                                   \
      ORV_VR_SECONDS("variable rate drive stop delay", 0, 0, 10))                                                     \
  ROW(PlanterConfig_VariableRate_CTDriveSection, stop_delay_recommendation, float,                                    \
      ORV_VR_SECONDS("variable rate drive stop delay recommendation", 0, -1, 10))                                     \
  ANY(PlanterConfig_VariableRate_CTDriveSection, tank)                                                                \
  ROW(PlanterConfig_VariableRate_CTDriveSection, use_current_population, bool,                                        \
      .label = "use current population setting", .accept_all = true)                                                  \
  BUILT(PlanterConfig_VariableRate_CTDriveSection, pump_liquid_ratio)                                                 \
  ROW(PlanterConfig_VariableRate_CTDriveSection, max_pump_rpm, uint32_t, .label = "maximum pump RPM", .units = "RPM", \
      .ranges = {{1, 10000}})                                                                                         \
  BUILT(PlanterConfig_VariableRate_DriveSection_CTTank, default_population)                                           \
  ROW(PlanterConfig_VariableRate_DriveSection_CTTank, manual_population, double,                                      \
      ORV_VR_SEEDS("seeding variable rate manual population"))                                                        \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, state, PlanterConfig_VariableRate_SerialDrive_State,                  \
      .label = "variable rate serial drive motor state", .enum_options = true)                                        \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, rows, PlanterConfig_ActiveRows,                                       \
      .label = "variable rate serial drive motor rows", .enum_options = true)                                         \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, base_population, double,                                              \
      ORV_VR_SEEDS("variable rate serial drive base population"))                                                     \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, incremental_change, float,                                            \
      .label = "variable rate serial drive motor incremental change", .ranges = {{1, 10}})                            \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, default_population, double,                                           \
      ORV_VR_SEEDS("variable rate serial drive default population"))                                                  \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, manual_population, double,                                            \
      ORV_VR_SEEDS("variable rate serial drive manual population"))                                                   \
  ROW(PlanterConfig_VariableRate_CTSerialDrive, use_current_population, bool,                                         \
      .label = "variable rate serial drive use current population setting", .accept_all = true)                       \
  ANY(PlanterConfig_CTVariableRate, planting_drive_section)                                                           \
  ANY(PlanterConfig_CTVariableRate, planting_serial_drive)                                                            \
  ROW(PlanterConfig_CTVariableRate, row_section, int32_t, .label = "row variable rate section", .ranges = {{-1, 9}})  \
  ROW(PlanterConfig_CTVariableRate, saved_seeding_mode, PlanterConfig_VariableRate_VRMode,                            \
      .label = "seeding variable rate mode", .enum_options = true)                                                    \
  ROW(PlanterConfig_CTVariableRate, saved_liquid_mode, PlanterConfig_VariableRate_VRMode,                             \
      .label = "liquid variable rate mode", .enum_options = true)                                                     \
  BUILT(PlanterConfig_CTVariableRate, saved_liquid_manual_rate)                                                       \
  ROW(PlanterConfig_CTVariableRate, vr_manual_mode, PlanterConfig_VariableRate_VRManualMode,                          \
      .label = "variable rate manual mode", .enum_options = true)                                                     \
  ROW(PlanterConfig_CTVariableRate, population_target_reduction_pct, float,                                           \
      .label = "variable rate population target reduction", .units = "%", .ranges = {{0, 100}})                       \
  ROW(PlanterConfig_CTVariableRate, autoload_max_rev_count, float, .label = "autoload maximum revolution count",      \
      .decimals = 1, .ranges = {{0.1, 20}})                                                                           \
  ROW(PlanterConfig_CTVariableRate, autoload_speed, float, .label = "autoload speed", .units = "mph",                 \
      .metric_units = "km/h", .factor = 1.609344f, .ranges = {{1, 20}})                                               \
  ROW(PlanterConfig_CTVariableRate, gear_ratio_cal_status, PlanterConfig_CalibrationStatus,                           \
      .label = "variable rate drive calibration status", .enum_options = true)                                        \
  ROW(PlanterConfig_CTVariableRate, liquid_cal_status, PlanterConfig_CalibrationStatus,                               \
      .label = "liquid variable rate drive calibration status", .enum_options = true)                                 \
  ROW(PlanterConfig_CTVariableRate, liquid_cal_revs, uint32_t, .label = "liquid calibration revolutions",             \
      .units = "revolutions", .ranges = {{1, 50}})                                                                    \
  BUILT(PlanterConfig_CTVariableRate, liquid_cal_rpm)                                                                 \
  ROW(PlanterConfig_CTVariableRate, liquid_quick_adjust_increment, float, .label = "liquid quick adjust increment",   \
      .units = "gal/acre", .metric_units = "L/hectare", .factor = 9.353957f, .ranges = {{0, 100}})                    \
  ROW(PlanterConfig_CTVariableRate, liquid_prescription_scale, uint32_t, .label = "liquid prescription scale factor", \
      .ranges = {{1, 10000}})                                                                                         \
  ROW(PlanterConfig_CTVariableRate, config_mode, PlanterConfig_VariableRate_ConfigMode,                               \
      .label = "variable rate configuration mode", .enum_options = true)                                              \
  ANY(PlanterConfig_CTVariableRate, sidedress_drive_section)                                                          \
  ANY(PlanterConfig_CTVariableRate, sidedress_serial_drive)                                                           \
  ANY(PlanterConfig_CTVariableRate, ksort_hybrid_mode)                                                                \
  ANY(PlanterConfig_CTVariableRate, ksort_hybrid_control_mode)                                                        \
  BUILT(CTPlanterConfig, variable_rate)
