// The limits of the down-force section. The sensor type, the margin targets
// and the pressure targets read other settings: down_force_limits.h.
#pragma once

#define ORV_DOWN_FORCE_LB_UNITS .units = "lb", .metric_units = "kg", .factor = 0.4536f

#define ORV_DOWN_FORCE_LIMITS(ROW, BUILT, ANY)                                                                         \
  ROW(PlanterConfig_CTDownForce, down_force_system, PlanterConfig_DownForce_DownForceSystem,                           \
      .label = "down force system type", .enum_options = true)                                                         \
  ROW(PlanterConfig_CTDownForce, down_force_system_name, std::string, .label = "custom down force system type",        \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTDownForce, lift_force_system, PlanterConfig_DownForce_LiftForceSystem,                           \
      .label = "lift force system type", .enum_options = true)                                                         \
  ROW(PlanterConfig_CTDownForce, lift_force_system_name, std::string, .label = "custom lift force system type",        \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTDownForce, applied_force_units, PlanterConfig_DownForce_AppliedForceUnits,                       \
      .label = "applied force units", .enum_options = true)                                                            \
  ROW(PlanterConfig_CTDownForce, control_mode, PlanterConfig_DownForce_ControlMode,                                    \
      .label = "down force control mode", .enum_options = true)                                                        \
  ROW(PlanterConfig_CTDownForce, control_auto_hold, PlanterConfig_DownForce_ControlAutoHold,                           \
      .label = "down force control auto hold mode", .enum_options = true)                                              \
  ROW(PlanterConfig_CTDownForce, control_hold_time, uint32_t, .label = "down force control hold time", .units = "sec", \
      .ranges = {{1, 60}})                                                                                             \
  ROW(PlanterConfig_CTDownForce, control_gain, PlanterConfig_DownForce_ControlGain,                                    \
      .label = "down force control gain", .enum_options = true)                                                        \
  ROW(PlanterConfig_CTDownForce, custom_control_gain, PlanterConfig_DownForce_ControlGain,                             \
      .label = "down force custom control gain", .enum_options = true)                                                 \
  BUILT(PlanterConfig_CTDownForce, margin_target)                                                                      \
  BUILT(PlanterConfig_CTDownForce, custom_margin_target)                                                               \
  ROW(PlanterConfig_CTDownForce, ground_contact_target, int32_t, .label = "ground contact target", .units = "%",       \
      .ranges = {{0, 100}})                                                                                            \
  ROW(PlanterConfig_CTDownForce, custom_ground_contact_target, int32_t, .label = "custom ground contact target",       \
      .units = "%", .ranges = {{0, 100}})                                                                              \
  BUILT(PlanterConfig_CTDownForce, down_pressure_target)                                                               \
  BUILT(PlanterConfig_CTDownForce, lift_pressure_target)                                                               \
  ROW(PlanterConfig_CTDownForce, lift_override_force, float, .label = "lift force override value",                     \
      ORV_DOWN_FORCE_LB_UNITS, .ranges = {{0, 3100}})                                                                  \
  ROW(PlanterConfig_CTDownForce, log_kv_only, bool, .label = "log down force only", .accept_all = true)                \
  ROW(PlanterConfig_CTDownForce, system_enabled, bool, .label = "down force control system enabled",                   \
      .accept_all = true)                                                                                              \
  BUILT(PlanterConfig_CTDownForce, sensor_type)
