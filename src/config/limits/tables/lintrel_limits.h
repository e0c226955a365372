// The limits of the Lintrel Module fields.
#pragma once

#define ORV_LINTREL_SPEED(label_text) \
  .label = label_text, .units = "ft/s", .metric_units = "m/s", .factor = 0.3048f, .ranges = {{0, 10}}

#define ORV_LINTREL_LIMITS(ROW, BUILT, ANY)                                                                          \
  ROW(PlanterConfig_CTLintrel, expected, bool, .label = "Lintrel Module expected", .accept_all = true)               \
  ROW(PlanterConfig_CTLintrel, orientation, PlanterConfig_Lintrel_ModuleOrientation,                                 \
      .label = "Lintrel Module orientation", .enum_options = true)                                                   \
  ROW(PlanterConfig_CTLintrel, adjust_control_by_radius, bool, .label = "adjust control by radius",                  \
      .accept_all = true)                                                                                            \
  ROW(PlanterConfig_CTLintrel, ignore_lnm_events, bool, .label = "ignore Lintrel Module events", .accept_all = true) \
  ROW(PlanterConfig_CTLintrel, min_accel_to_use_radar_speed, float,                                                  \
      .label = "minimum acceleration to use radar speed", .units = "ft/s^2", .metric_units = "m/s^2",                \
      .factor = 0.3048f, .ranges = {{0, 10}})                                                                        \
  ROW(PlanterConfig_CTLintrel, start_vrd_speed, float, ORV_LINTREL_SPEED("start VRD speed"))                         \
  ROW(PlanterConfig_CTLintrel, stop_vrd_speed, float, ORV_LINTREL_SPEED("stop VRD speed"))                           \
  ROW(PlanterConfig_CTLintrel, min_motor_rev_per_sec, float, .label = "minimum motor rev/sec", .units = "rev/sec",   \
      .ranges = {{0, 1}})                                                                                            \
  ROW(PlanterConfig_CTLintrel, pwm_per_rps, float, .label = "PWM per RPS", .decimals = 1, .ranges = {{0.1, 100}})    \
  ROW(PlanterConfig_CTLintrel, pwm_min_duty_cycle, float, .label = "PWM minimum duty cycle", .units = "%",           \
      .ranges = {{0, 100}})                                                                                          \
  ROW(PlanterConfig_CTLintrel, pwm_max_duty_cycle, float, .label = "PWM maximum duty cycle", .units = "%",           \
      .ranges = {{0, 100}})                                                                                          \
  ROW(PlanterConfig_CTLintrel, proportional_constant, float, .label = "proportional constant", .ranges = {{0, 10}})  \
  ROW(PlanterConfig_CTLintrel, integral_constant, float, .label = "integral constant", .ranges = {{0, 10}})          \
  ROW(PlanterConfig_CTLintrel, differential_constant, float, .label = "differential constant", .ranges = {{0, 10}})  \
  ROW(PlanterConfig_CTLintrel, early_start_velocity, float, ORV_LINTREL_SPEED("early start velocity"))               \
  ROW(PlanterConfig_CTLintrel, early_start_min_active_time, float, .label = "early start minimum active time",       \
      .units = "sec", .ranges = {{0, 10}})                                                                           \
  ROW(PlanterConfig_CTLintrel, disable_early_start_vel_min_time, float,                                              \
      .label = "disable early start velocity minimum time", .units = "sec", .ranges = {{0, 10}})                     \
  ROW(PlanterConfig_CTLintrel, at_speed_accel_threshold, float,                                                      \
      ORV_LINTREL_SPEED("'at speed' acceleration threshold"))                                                        \
  ROW(PlanterConfig_CTLintrel, max_stop_vrd_accel_speed, float,                                                      \
      ORV_LINTREL_SPEED("maximum stop VRD acceleration speed"))                                                      \
  ROW(PlanterConfig_CTLintrel, seed_spike_filtering, float, .label = "seed spike filtering", .units = "rev/sec",     \
      .ranges = {{0, 10}})                                                                                           \
  ROW(PlanterConfig_CTLintrel, wait_for_velocity_time, float, .label = "wait for velocity time", .units = "sec",     \
      .ranges = {{0, 100}})                                                                                          \
  ROW(PlanterConfig_CTLintrel, velocity_only_start_time, float, .label = "velocity only start time", .units = "sec", \
      .ranges = {{0, 100}})                                                                                          \
  ROW(PlanterConfig_CTLintrel, clutch_active_duty_cycle, float, .label = "clutch active duty cycle", .units = "%",   \
      .ranges = {{0, 100}})                                                                                          \
  ROW(PlanterConfig_CTLintrel, accel_integral_threshold, int32_t, .label = "acceleration integral threshold",        \
      .ranges = {{-5000, 5000}})                                                                                     \
  ROW(PlanterConfig_CTLintrel, startup_pwm_bump_pct, float, .label = "startup PWM bump", .units = "%",               \
      .ranges = {{0, 100}})                                                                                          \
  ROW(PlanterConfig_CTLintrel, startup_pwm_hold_pct, float, .label = "startup PWM hold", .units = "%",               \
      .ranges = {{0, 100}})
