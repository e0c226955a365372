// The limits of the fertility products' rate fields. The rates use the
// double gallons-per-acre factor; the rate set-points the same factor held as
// a float, with their own unit text.
#pragma once

#define ORV_FERTILITY_RATE_UNITS .units = "gallons/acre", .metric_units = "liters/hectare", .factor = 9.353956948972694
#define ORV_FERTILITY_SPEED_UNITS .units = "mph", .metric_units = "km/h", .factor = 1.609344f, .ranges = {{0, 20}}

#define ORV_FERTILITY_RATE_LIMITS(ROW, BUILT, ANY)                                                                     \
  ANY(PlanterConfig_Fertility_CTProduct, row_adjustment)                                                               \
  ROW(PlanterConfig_Fertility_CTProduct, cal_mass, double, .label = "fertility product future cal mass",               \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_Fertility_CTProduct, default_rate, float, .label = "fertility product default rate",               \
      ORV_FERTILITY_RATE_UNITS, .ranges = {{0, 100}})                                                                  \
  ROW(PlanterConfig_Fertility_CTProduct, target_rate_minimum, float, .label = "fertility product target rate minimum", \
      ORV_FERTILITY_RATE_UNITS, .ranges = {{0, 100}})                                                                  \
  ROW(PlanterConfig_Fertility_CTProduct, target_rate_maximum, float, .label = "fertility product target rate maximum", \
      ORV_FERTILITY_RATE_UNITS, .ranges = {{0, 100}})                                                                  \
  ROW(PlanterConfig_Fertility_CTProduct, min_rate_target_allowed_error, float,                                         \
      .label = "fertility product target rate error", .units = "%", .ranges = {{1, 50}})                               \
  ROW(PlanterConfig_Fertility_CTProduct, max_rate_target_allowed_error, float,                                         \
      .label = "fertility product target rate error", .units = "%", .ranges = {{1, 50}})                               \
  ROW(PlanterConfig_Fertility_CTProduct, target_speed_minimum, float,                                                  \
      .label = "fertility product target speed minimum", ORV_FERTILITY_SPEED_UNITS)                                    \
  ROW(PlanterConfig_Fertility_CTProduct, target_speed_maximum, float,                                                  \
      .label = "fertility product target speed maximum", ORV_FERTILITY_SPEED_UNITS)                                    \
  ROW(PlanterConfig_Fertility_CTProduct, saved_vr_mode, PlanterConfig_VariableRate_VRMode,                             \
      .label = "fertility product saved variable rate mode", .enum_options = true)                                     \
  ROW(PlanterConfig_Fertility_CTProduct, vr_manual_mode, PlanterConfig_VariableRate_VRManualMode,                      \
      .label = "fertility product variable rate manual mode", .enum_options = true)                                    \
  ROW(PlanterConfig_Fertility_CTProduct, liquid_rate, float, .label = "fertility product rate set-point",              \
      .units = "gal/acre", .metric_units = "liters/hectare", .factor = 9.353957f, .ranges = {{0, 500}})                \
  ROW(PlanterConfig_Fertility_CTProduct, end_row_rate_adjustment,                                                      \
      PlanterConfig_Fertility_Product_EndRowRateAdjustment, .label = "fertility product end row rate adjustment",      \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_Fertility_CTProduct, use_current_rate, bool, .label = "use current rate setting",                  \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_Fertility_CTProduct, section_manual_rate, float, .label = "fertility product saved manual rate",   \
      ORV_FERTILITY_RATE_UNITS, .ranges = {{0, 100}})                                                                  \
  ROW(PlanterConfig_Fertility_CTProduct, minimum_section_rate, float,                                                  \
      .label = "fertility product minimum section flow rate", ORV_FERTILITY_RATE_UNITS, .ranges = {{0, 3}})            \
  ROW(PlanterConfig_Fertility_CTProduct, maximum_section_rate, float,                                                  \
      .label = "fertility product maximum section flow rate", ORV_FERTILITY_RATE_UNITS, .ranges = {{0, 3}})
