// The limits of the planter control (vacuum and CCS pressure) and advanced
// fields.
#pragma once

#define ORV_PLANTER_CONTROL_LIMITS(ROW, BUILT, ANY)                                                                  \
  ROW(PlanterConfig_CTPlanterControl, pcs_expected, bool, .label = "planter control system expected",                \
      .accept_all = true)                                                                                            \
  ROW(PlanterConfig_CTPlanterControl, cpm_expected, bool, .label = "CPM expected", .accept_all = true)               \
  ROW(PlanterConfig_CTPlanterControl, vacuum_control_enabled, bool, .label = "vacuum control enabled",               \
      .accept_all = true)                                                                                            \
  ROW(PlanterConfig_CTPlanterControl, vacuum_control_mode, PlanterConfig_PlanterControl_VacuumControlMode,           \
      .label = "vacuum control mode", .enum_options = true)                                                          \
  ROW(PlanterConfig_CTPlanterControl, vacuum_control_target, PlanterConfig_PlanterControl_VacuumControlTarget,       \
      .label = "vacuum control target", .enum_options = true)                                                        \
  ROW(PlanterConfig_CTPlanterControl, vacuum1_control_manual_pct, float, .label = "vacuum 1 control manual target",  \
      .units = "%", .ranges = {{0, 100}})                                                                            \
  ROW(PlanterConfig_CTPlanterControl, vacuum2_control_manual_pct, float, .label = "vacuum 2 control manual target",  \
      .units = "%", .ranges = {{0, 100}})                                                                            \
  ROW(PlanterConfig_CTPlanterControl, vacuum_control_auto_target, float, .label = "vacuum control automatic target", \
      .units = "in", .metric_units = "cm", .factor = 2.54f, .ranges = {{0, 50}})                                     \
  ROW(PlanterConfig_CTPlanterControl, pressure_control_enabled, bool, .label = "CCS pressure control enabled",       \
      .accept_all = true)                                                                                            \
  ROW(PlanterConfig_CTPlanterControl, pressure_control_mode, PlanterConfig_PlanterControl_PressureControlMode,       \
      .label = "CCS pressure control mode", .enum_options = true)                                                    \
  ROW(PlanterConfig_CTPlanterControl, pressure_control_manual_pct, float,                                            \
      .label = "CCS pressure control manual target", .units = "%", .ranges = {{0, 100}})                             \
  ROW(PlanterConfig_CTPlanterControl, pressure_control_auto_target, float,                                           \
      .label = "CCS automatic pressure control target", .units = "in", .metric_units = "cm", .factor = 2.54f,        \
      .ranges = {{0, 50}})                                                                                           \
  ROW(PlanterConfig_CTAdvanced, incab_module_expected, bool, .label = "InCab module expected", .accept_all = true)   \
  ROW(PlanterConfig_CTAdvanced, planting_season_start_month, uint32_t, .label = "planting season start month",       \
      .ranges = {{1, 12}})                                                                                           \
  ROW(PlanterConfig_CTAdvanced, pass_closure_mode, PlanterConfig_Advanced_PassClosureMode,                           \
      .label = "pass closure mode", .enum_options = true)
