// The limits of the Nimbrel pneumatic down-force fields and of each entry of
// its control-factor list. The sensor gains are fractions shown x1000.
#pragma once

#define ORV_NIMBREL_LIMITS(ROW, BUILT, ANY)                                                                           \
  ROW(PlanterConfig_CTNimbrel, expected, bool, .label = "Nimbrel Module expected", .accept_all = true)                \
  ROW(PlanterConfig_CTNimbrel, compressor_type, PlanterConfig_Nimbrel_CompressorType,                                 \
      .label = "Nimbrel compressor type", .enum_options = true)                                                       \
  ROW(PlanterConfig_CTNimbrel, compressor_max_duty_cycle, float, .label = "Nimbrel compressor maximum duty cycle",    \
      .units = "%", .ranges = {{30, 100}})                                                                            \
  ROW(PlanterConfig_CTNimbrel, air_spring_type, PlanterConfig_Nimbrel_AirSpringType,                                  \
      .label = "Nimbrel air spring type", .enum_options = true)                                                       \
  ROW(PlanterConfig_CTNimbrel, down_airbag_count, uint32_t, .label = "Nimbrel down airbag count", .ranges = {{1, 2}}) \
  ROW(PlanterConfig_CTNimbrel, tank_pressure_target, float, .label = "Nimbrel tank pressure target", .units = "psi",  \
      .metric_units = "kPa", .factor = 6.8947625f, .ranges = {{125, 150}})                                            \
  ROW(PlanterConfig_CTNimbrel, tank_pressure_sensor_gain, float, .label = "Nimbrel tank pressure sensor gain",        \
      .scale = 1000, .ranges = {{0.01, 0.5}})                                                                         \
  ROW(PlanterConfig_CTNimbrel, tank_pressure_zero_offset, int32_t,                                                    \
      .label = "Nimbrel tank pressure sensor zero offset", .ranges = {{0, 1024}})                                     \
  ROW(PlanterConfig_CTNimbrel, down_pressure_sensor_gain, float, .label = "Nimbrel down pressure sensor gain",        \
      .scale = 1000, .ranges = {{0.01, 0.5}})                                                                         \
  ROW(PlanterConfig_CTNimbrel, down_pressure_zero_offset, int32_t, .label = "Nimbrel down pressure zero offset",      \
      .ranges = {{0, 1024}})                                                                                          \
  ROW(PlanterConfig_CTNimbrel, lift_pressure_sensor_gain, float, .label = "Nimbrel lift pressure sensor gain",        \
      .scale = 1000, .ranges = {{0.01, 0.5}})                                                                         \
  ROW(PlanterConfig_CTNimbrel, lift_pressure_zero_offset, int32_t, .label = "Nimbrel lift pressure zero offset",      \
      .ranges = {{0, 1024}})                                                                                          \
  ROW(PlanterConfig_CTNimbrel, control_min_force, float, .label = "Nimbrel control minimum force", .units = "lb",     \
      .metric_units = "kg", .factor = 0.4536f, .ranges = {{-240, 0}})                                                 \
  ROW(PlanterConfig_CTNimbrel, control_max_force, float, .label = "Nimbrel control maximum force", .units = "lb",     \
      .metric_units = "kg", .factor = 0.4536f, .ranges = {{0, 400}})                                                  \
  ROW(PlanterConfig_CTNimbrel, disable_events, bool, .label = "Nimbrel events disabled", .accept_all = true)          \
  ANY(PlanterConfig_CTNimbrel, control_factors)                                                                       \
  ROW(PlanterConfig_Nimbrel_CTControlFactors, integral_down, uint32_t,                                                \
      .label = "Nimbrel integral down control factor", .ranges = {{0, 200}})                                          \
  ROW(PlanterConfig_Nimbrel_CTControlFactors, integral_lift, uint32_t,                                                \
      .label = "Nimbrel integral lift control factor", .ranges = {{0, 200}})                                          \
  ROW(PlanterConfig_Nimbrel_CTControlFactors, ground_contact, uint32_t,                                               \
      .label = "Nimbrel ground contact control factor", .ranges = {{0, 70}})                                          \
  ROW(PlanterConfig_Nimbrel_CTControlFactors, proportional, uint32_t, .label = "Nimbrel proportional control factor", \
      .ranges = {{0, 140}})
