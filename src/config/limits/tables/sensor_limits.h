// The limits of the planter sensor fields. The sub-messages, the per-row
// lists and the in-furrow and Retrovel row fields accept every value.
#pragma once

#define ORV_SENSOR_LIMITS(ROW, BUILT, ANY)                                                                             \
  ROW(PlanterConfig_PlanterSensors_CTSeed, last_seed_mode, PlanterConfig_PlanterSensors_Seed_SeedMode,                 \
      .label = "last seed mode", .enum_options = true)                                                                 \
  ROW(PlanterConfig_PlanterSensors_CTSeed, glimora_updates_enabled, bool, .label = "Glimora updates enabled",          \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_PlanterSensors_CTSeed, sdrm_expected, bool, .label = "SDRM expected", .accept_all = true)          \
  ROW(PlanterConfig_PlanterSensors_CTRadar, cal_status, PlanterConfig_CalibrationStatus,                               \
      .label = "radar calibration status", .enum_options = true)                                                       \
  ROW(PlanterConfig_PlanterSensors_CTRadar, pulses_per_foot, float, .label = "radar pulses per foot",                  \
      .ranges = {{0, 1000}})                                                                                           \
  ROW(PlanterConfig_PlanterSensors_CTRadar, min_speed, float, .label = "minimum radar speed", .units = "ft/s",         \
      .metric_units = "m/s", .factor = 0.3048f, .ranges = {{0, 10}})                                                   \
  ROW(PlanterConfig_PlanterSensors_CTGyro, zero_offset, float, .label = "gyro zero offset", .units = "%",             \
      .decimals = 2, .ranges = {{0, 100}})                                                                             \
  ROW(PlanterConfig_PlanterSensors_CTLiftSwitch, cal_status, PlanterConfig_CalibrationStatus,                          \
      .label = "lift switch calibration status", .enum_options = true)                                                 \
  ROW(PlanterConfig_PlanterSensors_CTLiftSwitch, lowered_percentage, float, .label = "lift switch lowered percentage", \
      .units = "%", .ranges = {{0, 100}})                                                                              \
  ROW(PlanterConfig_PlanterSensors_CTLiftSwitch, lifted_percentage, float, .label = "lift switch lifted percentage",   \
      .units = "%", .ranges = {{0, 100}})                                                                              \
  ROW(PlanterConfig_PlanterSensors_CTLiftSwitch, planting_percentage, float,                                           \
      .label = "lift switch planting percentage", .units = "%", .ranges = {{0, 100}})                                  \
  ROW(PlanterConfig_PlanterSensors_CTLoad, auto_zero_mode, PlanterConfig_PlanterSensors_Load_AutoZeroMode,             \
      .label = "load sensor auto-zero mode", .enum_options = true)                                                     \
  ROW(PlanterConfig_PlanterSensors_CTLoad, diag_mode, PlanterConfig_PlanterSensors_Load_DiagnosticMode,                \
      .label = "load sensor diagnostics mode", .enum_options = true)                                                   \
  ROW(PlanterConfig_PlanterSensors_CTLoad, ground_contact_lost_lbs_threshold, uint32_t,                                \
      .label = "loss of ground contact weight threshold", .units = "lb", .metric_units = "kg", .factor = 0.4536f,      \
      .ranges = {{0, 255}})                                                                                            \
  ROW(PlanterConfig_PlanterSensors_CTLoad, ground_contact_lost_msec_threshold, uint32_t,                               \
      .label = "loss of ground contact time threshold", .units = "sec", .decimals = 3, .scale = 0.001,                 \
      .ranges = {{0, 1250}})                                                                                           \
  ROW(PlanterConfig_PlanterSensors_Load_CTRow, enabled, bool, .label = "load sensor enabled", .accept_all = true)      \
  ROW(PlanterConfig_PlanterSensors_Load_CTRow, gain, float, .label = "load sensor gain", .scale = 1000,                \
      .ranges = {{0.01, 0.5}})                                                                                         \
  ROW(PlanterConfig_PlanterSensors_Load_CTRow, zero_offset, int32_t, .label = "load sensor zero offset",               \
      .ranges = {{0, 50000}})                                                                                          \
  ROW(PlanterConfig_PlanterSensors_CTLiquid, flow_cal_factor, float, .label = "liquid flow calibration factor",        \
      .decimals = 3, .ranges = {{0.001, 10000}})                                                                       \
  ROW(PlanterConfig_PlanterSensors_CTLiquid, flow_rate_avg_window, uint32_t, .label = "liquid flow averaging window",  \
      .units = "sec", .ranges = {{1, 60}})                                                                             \
  ROW(PlanterConfig_PlanterSensors_CTLiquid, pressure_max_psi, float, .label = "liquid maximum pressure",              \
      .units = "psi", .metric_units = "kPa", .factor = 6.8947625f, .decimals = 3, .ranges = {{0.001, 10000}})          \
  ROW(PlanterConfig_PlanterSensors_CTLiquid, pressure_avg_window, uint32_t,                                            \
      .label = "liquid pressure averaging window", .units = "sec", .ranges = {{1, 60}})                                \
  ROW(PlanterConfig_PlanterSensors_Depth_CTRow, planter_row, int32_t, .label = "depth sensor row",                     \
      .ranges = {{-1, 53}})                                                                                            \
  ANY(PlanterConfig_CTPlanterSensors, seed)                                                                            \
  ANY(PlanterConfig_CTPlanterSensors, radar)                                                                           \
  ANY(PlanterConfig_CTPlanterSensors, gyro)                                                                            \
  ANY(PlanterConfig_CTPlanterSensors, lift)                                                                            \
  ANY(PlanterConfig_CTPlanterSensors, load)                                                                            \
  ANY(PlanterConfig_CTPlanterSensors, liquid)                                                                          \
  ANY(PlanterConfig_CTPlanterSensors, depth)                                                                           \
  ANY(PlanterConfig_CTPlanterSensors, firmer)                                                                          \
  ANY(PlanterConfig_CTPlanterSensors, retrovel)                                                                        \
  ANY(PlanterConfig_PlanterSensors_CTLoad, row)                                                                        \
  ANY(PlanterConfig_PlanterSensors_CTDepth, row)                                                                       \
  ANY(PlanterConfig_PlanterSensors_CTFirmer, row)                                                                      \
  ANY(PlanterConfig_PlanterSensors_CTRetrovel, row)                                                                    \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, enabled)                                                              \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, aux1_gain)                                                            \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, aux1_offset)                                                          \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, aux2_gain)                                                            \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, aux2_offset)                                                          \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, aux3_gain)                                                            \
  ANY(PlanterConfig_PlanterSensors_Firmer_CTRow, aux3_offset)                                                          \
  ANY(PlanterConfig_PlanterSensors_Retrovel_CTRow, enabled)                                                            \
  ANY(PlanterConfig_PlanterSensors_Retrovel_CTRow, strain_top_gain_lbpv)                                               \
  ANY(PlanterConfig_PlanterSensors_Retrovel_CTRow, strain_bottom_gain_lbpv)                                            \
  ANY(PlanterConfig_PlanterSensors_Retrovel_CTRow, strain_top_offset_lb)                                               \
  ANY(PlanterConfig_PlanterSensors_Retrovel_CTRow, strain_bottom_offset_lb)
