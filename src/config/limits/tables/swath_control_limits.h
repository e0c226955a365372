// The limits of the swath control section. The control style, clutch type,
// section count and row sections form a chain over other settings:
// swath_control_limits.h.
#pragma once

#define ORV_SWATH_SECONDS(label_text, low) .label = label_text, .units = "seconds", .ranges = {{low, 5}}

#define ORV_SWATH_CONTROL_LIMITS(ROW, BUILT, ANY)                                                                      \
  BUILT(PlanterConfig_CTSwathControl, control_style)                                                                   \
  BUILT(PlanterConfig_CTSwathControl, clutch_type)                                                                     \
  BUILT(PlanterConfig_CTSwathControl, section_count)                                                                   \
  BUILT(PlanterConfig_CTSwathControl, row_swath_section)                                                               \
  ROW(PlanterConfig_CTSwathControl, row_physical_output, int32_t, .label = "row swath physical output",                \
      .ranges = {{-1, 54}})                                                                                            \
  ROW(PlanterConfig_CTSwathControl, coverage_pattern, PlanterConfig_SwathControl_CoveragePattern,                      \
      .label = "swath control coverage pattern", .enum_options = true)                                                 \
  ROW(PlanterConfig_CTSwathControl, coverage_offset, uint32_t, .label = "swath coverage offset", .decimals = 2,        \
      .scale = 0.01, .ranges = {{0, 1000}})                                                                            \
  ROW(PlanterConfig_CTSwathControl, control_plan_field_boundary, bool, .label = "control plan field boundary setting", \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTSwathControl, control_plan_inner_boundary, bool, .label = "control plan inner boundary setting", \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTSwathControl, control_plan_map_coverage, bool, .label = "control plan map coverage setting",     \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTSwathControl, control_plan_sim_headlands, bool,                                                  \
      .label = "control plan simulated headlands setting", .accept_all = true)                                         \
  ROW(PlanterConfig_CTSwathControl, simulated_headlands_width, float, .label = "simulated headlands width",            \
      .units = "ft", .metric_units = "m", .factor = 0.3048f, .ranges = {{0, 500}})                                     \
  ROW(PlanterConfig_CTSwathControl, liquid_swath_control_enabled, bool, .label = "liquid swath control enabled",       \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTSwathControl, timing_cal_mode, PlanterConfig_SwathControl_TimingCalMode,                         \
      .label = "swath timing calibration mode", .enum_options = true)                                                  \
  ROW(PlanterConfig_CTSwathControl, clutch_cal_speed, float, .label = "swath clutch calibration speed",                \
      .units = "mph", .metric_units = "km/h", .factor = 1.609344f, .ranges = {{0, 15}})                                \
  ROW(PlanterConfig_CTSwathControl, start_delay, float, ORV_SWATH_SECONDS("swath control start delay", 0))             \
  ROW(PlanterConfig_CTSwathControl, start_delay_recommendation, float,                                                 \
      ORV_SWATH_SECONDS("swath control start delay recommendation", -1))                                               \
  ROW(PlanterConfig_CTSwathControl, stop_delay, float, ORV_SWATH_SECONDS("swath control stop delay", -1))              \
  ROW(PlanterConfig_CTSwathControl, stop_delay_recommendation, float,                                                  \
      ORV_SWATH_SECONDS("swath control stop delay recommendation", -1))                                                \
  ROW(PlanterConfig_CTSwathControl, stop_delay_variation, float, .label = "swath control stop delay variation",        \
      .units = "seeds", .ranges = {{0, 100}})                                                                          \
  ROW(PlanterConfig_CTSwathControl, stop_delay_variation_recommendation, float,                                        \
      .label = "swath control stop delay variation recommendation", .units = "seeds", .ranges = {{-1, 100}})           \
  ROW(PlanterConfig_CTSwathControl, delay_cal_meter_rps, float, .label = "swath control delay meter speed",            \
      .units = "rev/s", .ranges = {{0, 10}})                                                                           \
  ROW(PlanterConfig_CTSwathControl, delay_cal_meter_rps_recommendation, float,                                         \
      .label = "swath control delay meter speed recommendation", .units = "rev/s", .ranges = {{-1, 10}})
