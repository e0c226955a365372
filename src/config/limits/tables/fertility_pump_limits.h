// The limits of the fertility products' pump, pressure and flow fields.
#pragma once

#define ORV_FERTILITY_PERCENT .units = "%", .ranges = {{0, 100}}
#define ORV_FERTILITY_PRESSURE_UNITS .units = "psi", .metric_units = "kPa", .factor = 6.8947625f
#define ORV_FERTILITY_FLOW_UNITS .units = "gallons/minute", .metric_units = "liters/minute", .factor = 3.785412f
#define ORV_FERTILITY_CAL_TIME .units = "seconds", .ranges = {{2, 20}}

#define ORV_FERTILITY_PUMP_LIMITS(ROW, BUILT, ANY)                                                                   \
  ANY(PlanterConfig_Fertility_CTProduct, deprecated_pump_style)                                                      \
  ROW(PlanterConfig_Fertility_CTProduct, pump_style, PlanterConfig_Fertility_Product_PumpStyle,                      \
      .label = "fertility product pump style", .enum_options = true)                                                 \
  ROW(PlanterConfig_Fertility_CTProduct, manual_pwm_percent, uint32_t, .label = "manual pwm percent",                \
      ORV_FERTILITY_PERCENT)                                                                                         \
  ROW(PlanterConfig_Fertility_CTProduct, pump_pwm_minimum, float, .label = "fertility product pump pwm minimum",     \
      ORV_FERTILITY_PERCENT)                                                                                         \
  ROW(PlanterConfig_Fertility_CTProduct, pump_pwm_maximum, float, .label = "fertility product pump pwm maximum",     \
      ORV_FERTILITY_PERCENT)                                                                                         \
  ROW(PlanterConfig_Fertility_CTProduct, encoder_pulses_per_rev, uint32_t,                                           \
      .label = "fertility product encoder pulses per revolution", .ranges = {{0, 1000}})                             \
  ROW(PlanterConfig_Fertility_CTProduct, pump_pwm_frequency, uint32_t,                                               \
      .label = "fertility product pump PWM frequency", .ranges = {{133, 1000}})                                      \
  ROW(PlanterConfig_Fertility_CTProduct, target_pwm_bump, uint32_t, .label = "fertility product target pwm bump",    \
      .units = "%", .ranges = {{1, 10}})                                                                             \
  ROW(PlanterConfig_Fertility_CTProduct, pressure_sensor_type, PlanterConfig_Fertility_Product_PressureSensorType,   \
      .label = "fertility product pressure sensor type", .enum_options = true)                                       \
  ROW(PlanterConfig_Fertility_CTProduct, pressure_sensor_voltage_zero_psi, float,                                    \
      .label = "fertility product pressure sensor voltage zero PSI", .units = "V", .ranges = {{0, 15}})              \
  ROW(PlanterConfig_Fertility_CTProduct, pressure_sensor_voltage_max_psi, float,                                     \
      .label = "fertility product pressure sensor voltage max PSI", .units = "V", .ranges = {{0, 15}})               \
  ROW(PlanterConfig_Fertility_CTProduct, pressure_sensor_voltage_range,                                              \
      PlanterConfig_Fertility_Product_PressureSensorVoltageRange,                                                    \
      .label = "fertility product pressure sensor voltage range", .enum_options = true)                              \
  ROW(PlanterConfig_Fertility_CTProduct, pressure_sensor_max_psi, float,                                             \
      .label = "fertility product pressure sensor max PSI", ORV_FERTILITY_PRESSURE_UNITS, .ranges = {{0, 1200}})     \
  ROW(PlanterConfig_Fertility_CTProduct, system_pressure_mode_automatic, bool,                                       \
      .label = "fertility product system pressure mode automatic", .accept_all = true)                               \
  ROW(PlanterConfig_Fertility_CTProduct, system_pressure_auto_minimum, float,                                        \
      .label = "fertility product system pressure auto minimum", ORV_FERTILITY_PRESSURE_UNITS, .ranges = {{0, 100}}) \
  ROW(PlanterConfig_Fertility_CTProduct, system_pressure_auto_maximum, float,                                        \
      .label = "fertility product system pressure auto maximum", ORV_FERTILITY_PRESSURE_UNITS, .ranges = {{0, 100}}) \
  ROW(PlanterConfig_Fertility_CTProduct, system_pressure_manual, float,                                              \
      .label = "fertility product system pressure manual", ORV_FERTILITY_PRESSURE_UNITS, .ranges = {{0, 100}})       \
  ROW(PlanterConfig_Fertility_CTProduct, system_pressure_hold, float,                                                \
      .label = "fertility product system pressure hold", ORV_FERTILITY_PRESSURE_UNITS, .ranges = {{0, 100}})         \
  ROW(PlanterConfig_Fertility_CTProduct, ball_position_maximum, float,                                               \
      .label = "fertility product ball_position_maximum", ORV_FERTILITY_PERCENT)                                     \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_duty_cycle_0, uint32_t,                                            \
      .label = "fertility product pump cal duty cycle 0", ORV_FERTILITY_PERCENT)                                     \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_duty_cycle_1, uint32_t,                                            \
      .label = "fertility product pump cal duty cycle 1", ORV_FERTILITY_PERCENT)                                     \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_flow_0, float, .label = "fertility product pump cal flow 0",       \
      ORV_FERTILITY_FLOW_UNITS, .ranges = {{0, 162}})                                                                \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_flow_1, float, .label = "fertility product pump cal flow 1",       \
      ORV_FERTILITY_FLOW_UNITS, .ranges = {{0, 162}})                                                                \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_status, PlanterConfig_CalibrationStatus,                           \
      .label = "fertility product pump calibration status", .enum_options = true)                                    \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_stepped_to_off_time, float,                                        \
      .label = "fertility product pump cal stepped to off time", ORV_FERTILITY_CAL_TIME)                             \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_at_rate_settling_time, float,                                      \
      .label = "fertility product pump cal at rate settling time", ORV_FERTILITY_CAL_TIME)                           \
  ROW(PlanterConfig_Fertility_CTProduct, pump_cal_at_rate_recording_time, float,                                     \
      .label = "fertility product pump cal at rate recording time", ORV_FERTILITY_CAL_TIME)                          \
  ROW(PlanterConfig_Fertility_CTProduct, flow_meter_pulses_per_gallon, float,                                        \
      .label = "fertility product flow meter pulses", .units = "pulses/gallon", .metric_units = "pulses/liter",      \
      .factor = 0.26417202f, .accept_all = true)                                                                     \
  ROW(PlanterConfig_Fertility_CTProduct, flow_rate_adjustment_pct, int32_t,                                          \
      .label = "fertility product flow rate adjustment", .ranges = {{-30, 30}})
