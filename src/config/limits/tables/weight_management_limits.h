// The limits of the hydraulic weight management fields; the calibration
// offsets, gains, diameters, pressures and force commands share their units
// and ranges.
#pragma once

#define ORV_WEIGHT_FORCE_UNITS .units = "lb", .metric_units = "kg", .factor = 0.4536f
#define ORV_WEIGHT_CAL_OFFSET ORV_WEIGHT_FORCE_UNITS, .ranges = {{-30000, 30000}}
#define ORV_WEIGHT_CAL_GAIN .ranges = {{0, 30}}
#define ORV_WEIGHT_DIAMETER .units = "in", .metric_units = "cm", .factor = 2.54f, .ranges = {{0, 10}}
#define ORV_WEIGHT_PRESSURE .units = "psi", .metric_units = "kPa", .factor = 6.8947625f, .ranges = {{0, 5000}}
#define ORV_WEIGHT_COMMAND ORV_WEIGHT_FORCE_UNITS, .ranges = {{-50000, 50000}}

#define ORV_WEIGHT_MANAGEMENT_LIMITS(ROW, BUILT, ANY)                                                                 \
  ROW(PlanterConfig_CTWeightManagement, control_enabled, bool, .label = "weight management control enabled",          \
      .accept_all = true)                                                                                             \
  ROW(PlanterConfig_CTWeightManagement, auto_mode_enabled, bool, .label = "automatic weight management mode",         \
      .accept_all = true)                                                                                             \
  ROW(PlanterConfig_CTWeightManagement, hitch_mode, PlanterConfig_WeightManagement_HitchMode,                         \
      .label = "hitch weight management mode", .enum_options = true)                                                  \
  ROW(PlanterConfig_CTWeightManagement, left_wing_force_cal_offset, float,                                            \
      .label = "left wing force calibration offset", ORV_WEIGHT_CAL_OFFSET)                                           \
  ROW(PlanterConfig_CTWeightManagement, left_center_force_cal_offset, float,                                          \
      .label = "left center force calibration offset", ORV_WEIGHT_CAL_OFFSET)                                         \
  ROW(PlanterConfig_CTWeightManagement, right_center_force_cal_offset, float,                                         \
      .label = "right center force calibration offset", ORV_WEIGHT_CAL_OFFSET)                                        \
  ROW(PlanterConfig_CTWeightManagement, right_wing_force_cal_offset, float,                                           \
      .label = "right wing force calibration offset", ORV_WEIGHT_CAL_OFFSET)                                          \
  ROW(PlanterConfig_CTWeightManagement, left_wing_force_cal_gain, float, .label = "left wing force calibration gain", \
      ORV_WEIGHT_CAL_GAIN)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, left_center_force_cal_gain, float,                                            \
      .label = "left center force calibration gain", ORV_WEIGHT_CAL_GAIN)                                             \
  ROW(PlanterConfig_CTWeightManagement, right_center_force_cal_gain, float,                                           \
      .label = "right center force calibration gain", ORV_WEIGHT_CAL_GAIN)                                            \
  ROW(PlanterConfig_CTWeightManagement, right_wing_force_cal_gain, float,                                             \
      .label = "right wing force calibration gain", ORV_WEIGHT_CAL_GAIN)                                              \
  ROW(PlanterConfig_CTWeightManagement, hitch_cyl_rod_diameter, float, .label = "hitch cylinder rod diameter",        \
      ORV_WEIGHT_DIAMETER)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, hitch_cyl_head_diameter, float, .label = "hitch cylinder head diameter",      \
      ORV_WEIGHT_DIAMETER)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, hitch_mech_adv, float, .label = "hitch cylinder mechanical advantage",        \
      .ranges = {{0, 65}})                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, hitch_max_down_pressure, float, .label = "hitch maximum down pressure",       \
      ORV_WEIGHT_PRESSURE)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, hitch_max_lift_pressure, float, .label = "hitch maximum lift pressure",       \
      ORV_WEIGHT_PRESSURE)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, wing_cyl_rod_diameter, float, .label = "wing cylinder rod diameter",          \
      ORV_WEIGHT_DIAMETER)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, wing_cyl_head_diameter, float, .label = "wing cylinder head diameter",        \
      ORV_WEIGHT_DIAMETER)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, wing_mech_adv, float, .label = "wing cylinder mechanical advantage",          \
      .ranges = {{0, 65}})                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, wing_max_down_pressure, float, .label = "wing maximum down pressure",         \
      ORV_WEIGHT_PRESSURE)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, wing_max_lift_pressure, float, .label = "wing maximum lift pressure",         \
      ORV_WEIGHT_PRESSURE)                                                                                            \
  ROW(PlanterConfig_CTWeightManagement, wing_percent_target, uint32_t, .label = "wing percent target", .units = "%",  \
      .ranges = {{0, 100}})                                                                                           \
  ROW(PlanterConfig_CTWeightManagement, left_wing_cyl_manual_command, float,                                          \
      .label = "left wing cylinder manual force command", ORV_WEIGHT_COMMAND)                                         \
  ROW(PlanterConfig_CTWeightManagement, right_wing_cyl_manual_command, float,                                         \
      .label = "right wing cylinder manual force command", ORV_WEIGHT_COMMAND)                                        \
  ROW(PlanterConfig_CTWeightManagement, hitch_cyl_manual_command, float,                                              \
      .label = "hitch cylinder manual force command", ORV_WEIGHT_COMMAND)                                             \
  ROW(PlanterConfig_CTWeightManagement, center_free_weight, float, .label = "center force automatic target",          \
      ORV_WEIGHT_FORCE_UNITS, .ranges = {{-6000, 6000}})                                                              \
  ROW(PlanterConfig_CTWeightManagement, max_force_off_planter, float, .label = "center force upper limit",            \
      ORV_WEIGHT_FORCE_UNITS, .ranges = {{0, 25000}})
