// The limits of the kRotor insecticide, sidedress and wPrism fields. The
// drive ratio and section calibration mass bounds are the nearest floats,
// widened; the application rate bound is the double 6553.4, so that 6553.4
// passes as its message says.
#pragma once

#define ORV_INSECTICIDE_MASS_UNITS .units = "lbs", .metric_units = "kg", .factor = 0.4536f, .decimals = 3
#define ORV_INSECTICIDE_RATE_UNITS .units = "lbs/acre", .metric_units = "kg/ha", .factor = 1.12087f, .decimals = 2

#define ORV_INSECTICIDE_LIMITS(ROW, BUILT, ANY)                                                                   \
  ANY(PlanterConfig_CTInsecticide, enabled)                                                                       \
  ANY(PlanterConfig_CTInsecticide, meter_type)                                                                    \
  ROW(PlanterConfig_CTInsecticide, product_start_delay, double, .label = "kRotor Insecticide Start Delay",        \
      .units = "seconds", .decimals = 3, .ranges = {{0, 5}})                                                      \
  ROW(PlanterConfig_CTInsecticide, product_stop_delay, double, .label = "kRotor Insecticide Stop Delay",          \
      .units = "seconds", .decimals = 3, .ranges = {{0, 5}})                                                      \
  ROW(PlanterConfig_CTInsecticide, delivery_offset, double, .label = "kRotor Insecticide Delivery Offset",        \
      .units = "in", .metric_units = "cm", .factor = 2.54f, .decimals = 2, .ranges = {{0, 63.5}})                 \
  ROW(PlanterConfig_CTInsecticide, drive_ratio, double, .label = "kRotor Insecticide Drive Ratio", .decimals = 2, \
      .ranges = {{0, 655.34f}})                                                                                   \
  ROW(PlanterConfig_CTInsecticide, cal_volume, double, .label = "kRotor Insecticide Calibration Volume",          \
      .units = "mL", .decimals = 2, .ranges = {{0, 3000}})                                                        \
  ROW(PlanterConfig_CTInsecticide, cal_mass, double, .label = "kRotor Insecticide Calibration Mass",              \
      ORV_INSECTICIDE_MASS_UNITS, .ranges = {{0, 6.5534f}})                                                       \
  ROW(PlanterConfig_CTInsecticide, application_rate, double, .label = "kRotor Insecticide Application Rate",      \
      ORV_INSECTICIDE_RATE_UNITS, .ranges = {{0, 6553.4}})                                                        \
  ROW(PlanterConfig_CTInsecticide, set_point, double, .label = "kRotor Insecticide Set Points",                   \
      ORV_INSECTICIDE_MASS_UNITS, .ranges = {{0, 15}})                                                            \
  ROW(PlanterConfig_CTInsecticide, non_seeding_row_enabled, bool,                                                 \
      .label = "kRotor Insecticide non-seeding row enabled", .accept_all = true)                                  \
  ANY(PlanterConfig_CTInsecticide, row_adjustment)                                                                \
  ANY(PlanterConfig_CTInsecticide, rows_active)                                                                   \
  ANY(PlanterConfig_CTInsecticide, rows_enabled)                                                                  \
  ANY(PlanterConfig_CTInsecticide, section)                                                                       \
  ANY(PlanterConfig_CTInsecticide, insecticide_system)                                                            \
  ANY(PlanterConfig_CTInsecticide, saved_vr_mode)                                                                 \
  ANY(PlanterConfig_CTInsecticide, vr_manual_mode)                                                                \
  ROW(PlanterConfig_Insecticide_CTInsecticideSection, cal_mass, double,                                           \
      .label = "kRotor Insecticide Calibration Mass", ORV_INSECTICIDE_MASS_UNITS, .ranges = {{0, 1}})             \
  ROW(PlanterConfig_Insecticide_CTInsecticideSection, application_rate, double,                                   \
      .label = "kRotor Insecticide Section Application Rate", ORV_INSECTICIDE_RATE_UNITS, .ranges = {{0, 15}})    \
  ANY(PlanterConfig_Insecticide_CTInsecticideSection, rows_active)                                                \
  ANY(PlanterConfig_Insecticide_CTInsecticideSection, rows_enabled)                                               \
  ANY(PlanterConfig_Insecticide_CTInsecticideSection, product)                                                    \
  ROW(PlanterConfig_CTSidedress, hitch_type, PlanterConfig_Tractor_HitchType, .label = "hitch type",              \
      .enum_options = true)                                                                                       \
  ROW(PlanterConfig_CTSidedress, frame_type, PlanterConfig_Planter_FrameType, .label = "sidedress frame type",    \
      .enum_options = true)                                                                                       \
  ANY(PlanterConfig_CTSidedress, wheel_offset)                                                                    \
  ANY(PlanterConfig_CTSidedress, exit_offset)                                                                     \
  ROW(PlanterConfig_CTSidedress, effective_width, float, .label = "effective sidedress width", .units = "ft",     \
      .metric_units = "m", .factor = 0.3048f, .ranges = {{1, 540}})                                               \
  ROW(PlanterConfig_CTwPrism, orange_tank_z_value, float, .label = "wPrism orange tank z-value", .decimals = 2,   \
      .ranges = {{0.05, 5}})                                                                                      \
  ROW(PlanterConfig_CTwPrism, blue_tank_z_value, float, .label = "wPrism blue tank z-value", .decimals = 2,       \
      .ranges = {{0.05, 5}})                                                                                      \
  ROW(PlanterConfig_CTwPrism, target_transition_zone, uint32_t, .label = "wPrism target transition zone",         \
      .units = "seeds", .ranges = {{10, 250}})
