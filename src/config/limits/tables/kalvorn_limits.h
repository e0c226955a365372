// The limits of the Kalvorn hydraulic down-force section and of its applied
// force and air purge tests. The enabled rows read the planter's row count
// and the row-enable list: kalvorn_limits.h.
#pragma once

#define ORV_KALVORN_TIME_UNITS .units = "sec"
#define ORV_KALVORN_FORCE_UNITS .units = "lb", .metric_units = "kg", .factor = 0.4536f
#define ORV_KALVORN_DIAMETER .units = "in", .metric_units = "cm", .factor = 2.54f, .decimals = 2, .ranges = {{0, 2.55}}
#define ORV_KALVORN_PRESSURE_UNITS .units = "psi", .metric_units = "kPa", .factor = 6.8947625f
#define ORV_KALVORN_FORCE_TEST_TIME ORV_KALVORN_TIME_UNITS, .ranges = {{1, 250}}
#define ORV_KALVORN_PURGE_TEST_TIME ORV_KALVORN_TIME_UNITS, .ranges = {{4, 240}}

#define ORV_KALVORN_LIMITS(ROW, BUILT, ANY)                                                                         \
  ROW(PlanterConfig_CTKalvorn, response_mode, PlanterConfig_Kalvorn_ResponseMode, .label = "Kalvorn response mode", \
      .enum_options = true)                                                                                         \
  ROW(PlanterConfig_CTKalvorn, lift_override_mode, PlanterConfig_Kalvorn_LiftOverrideMode,                          \
      .label = "Kalvorn lift override mode", .enum_options = true)                                                  \
  ROW(PlanterConfig_CTKalvorn, row_control_mode, PlanterConfig_Kalvorn_RowControlMode,                              \
      .label = "Kalvorn row control mode", .enum_options = true)                                                    \
  BUILT(PlanterConfig_CTKalvorn, enabled_rows)                                                                      \
  ROW(PlanterConfig_CTKalvorn, row_enabled, bool, .label = "Kalvorn row enabled", .accept_all = true)               \
  ROW(PlanterConfig_CTKalvorn, cylinder_mech_advantage, float, .label = "Kalvorn cylinder mechanical advantage",    \
      .decimals = 3, .ranges = {{0.15, 0.405}})                                                                     \
  ROW(PlanterConfig_CTKalvorn, cylinder_rod_diameter, float, .label = "Kalvorn cylinder rod diameter",              \
      ORV_KALVORN_DIAMETER)                                                                                         \
  ROW(PlanterConfig_CTKalvorn, cylinder_head_diameter, float, .label = "Kalvorn cylinder head diameter",            \
      ORV_KALVORN_DIAMETER)                                                                                         \
  ROW(PlanterConfig_CTKalvorn, applied_force_min, float, .label = "Kalvorn minimum applied force",                  \
      ORV_KALVORN_FORCE_UNITS, .ranges = {{-450, 0}})                                                               \
  ROW(PlanterConfig_CTKalvorn, applied_force_max, float, .label = "Kalvorn maximum applied force",                  \
      ORV_KALVORN_FORCE_UNITS, .ranges = {{0, 650}})                                                                \
  ROW(PlanterConfig_CTKalvorn, enable_time, float, .label = "Kalvorn enable time", ORV_KALVORN_TIME_UNITS,          \
      .ranges = {{0, 3}})                                                                                           \
  ROW(PlanterConfig_CTKalvorn, disable_time, float, .label = "Kalvorn disable time", ORV_KALVORN_TIME_UNITS,        \
      .ranges = {{0, 3}})                                                                                           \
  ROW(PlanterConfig_CTKalvorn, snapshot_delay_time, float, .label = "Kalvorn snapshot delay time",                  \
      ORV_KALVORN_TIME_UNITS, .ranges = {{0, 6}})                                                                   \
  ROW(PlanterConfig_CTKalvorn, integrator_fast_limit, float, .label = "Kalvorn integrator fast limit",              \
      ORV_KALVORN_FORCE_UNITS, .decimals = 1, .ranges = {{0, 637.5}})                                               \
  ROW(PlanterConfig_CTKalvorn, integrator_slow_gain, float, .label = "Kalvorn integrator slow gain", .decimals = 1, \
      .ranges = {{0, 25.5}})                                                                                        \
  ROW(PlanterConfig_CTKalvorn, integrator_fast_gain, float, .label = "Kalvorn integrator fast gain", .decimals = 1, \
      .ranges = {{0, 25.5}})                                                                                        \
  ROW(PlanterConfig_CTKalvorn, applied_force_test, PlanterConfig_Kalvorn_CTAppliedForceTest, .accept_all = true)    \
  ROW(PlanterConfig_CTKalvorn, air_purge_test, PlanterConfig_Kalvorn_CTAirPurgeTest, .accept_all = true)            \
  ROW(PlanterConfig_CTKalvorn, disable_applied_force_diagnostics, bool,                                             \
      .label = "disable Kalvorn applied force diagnostics", .accept_all = true)                                     \
  ROW(PlanterConfig_CTKalvorn, disable_low_supply_pressure_popup, bool,                                             \
      .label = "disable Kalvorn applied force diagnostics", .accept_all = true)                                     \
  ROW(PlanterConfig_Kalvorn_CTAppliedForceTest, hold_pressure, float,                                               \
      .label = "Kalvorn applied force test hold pressure", ORV_KALVORN_PRESSURE_UNITS, .ranges = {{0, 3500}})       \
  ROW(PlanterConfig_Kalvorn_CTAppliedForceTest, lift_delay_time, float,                                             \
      .label = "Kalvorn applied force test lift delay time", ORV_KALVORN_FORCE_TEST_TIME)                           \
  ROW(PlanterConfig_Kalvorn_CTAppliedForceTest, ramp_time, float, .label = "Kalvorn applied force test ramp time",  \
      ORV_KALVORN_FORCE_TEST_TIME)                                                                                  \
  ROW(PlanterConfig_Kalvorn_CTAppliedForceTest, row_delay_time, float,                                              \
      .label = "Kalvorn applied force test row delay time", ORV_KALVORN_FORCE_TEST_TIME)                            \
  ROW(PlanterConfig_Kalvorn_CTAppliedForceTest, advanced_test_ramp_time, float,                                     \
      .label = "Kalvorn applied force test advanced ramp time", ORV_KALVORN_FORCE_TEST_TIME)                        \
  ROW(PlanterConfig_Kalvorn_CTAirPurgeTest, hold_pressure, float, .label = "Kalvorn air purge test hold pressure",  \
      ORV_KALVORN_PRESSURE_UNITS, .ranges = {{0, 2500}})                                                            \
  ROW(PlanterConfig_Kalvorn_CTAirPurgeTest, hold_time, float, .label = "Kalvorn air purge test hold time",          \
      ORV_KALVORN_PURGE_TEST_TIME)                                                                                  \
  ROW(PlanterConfig_Kalvorn_CTAirPurgeTest, ramp_time, float, .label = "Kalvorn air purge test ramp time",          \
      ORV_KALVORN_PURGE_TEST_TIME)
