// The limits of a crop, of its liquid product alarm settings and of the
// root's crop fields. The crop list as a whole runs the crop rule:
// crop_limits.h one level up.
#pragma once

#define ORV_CROP_INCHES .units = "in", .metric_units = "cm", .factor = 2.54f
#define ORV_CROP_SEEDS_PER_ACRE .units = "seeds/acre", .metric_units = "seeds/hectare", .factor = 2.471053816137119
#define ORV_CROP_PERCENT .units = "%", .ranges = {{0, 100}}
#define ORV_CROP_EAR_LOSS .decimals = 1, .ranges = {{0, 9.9}}
#define ORV_CROP_LOSS_LIMIT .decimals = 2, .ranges = {{0, 9999.99}}
#define ORV_CROP_PRESSURE .units = "psi", .metric_units = "kPa", .factor = 6.8947625f, .ranges = {{0, 100}}

#define ORV_CROP_LIMITS(ROW, BUILT, ANY)                                                                               \
  ANY(PlanterConfig_CTCrop, ryzel)                                                                                     \
  ROW(PlanterConfig_CTCrop, active, bool, .label = "active", .accept_all = true)                                       \
  ROW(PlanterConfig_CTCrop, averaging_window_size, uint32_t, .label = "number of seeds to average",                    \
      .ranges = {{50, 2500}})                                                                                          \
  ROW(PlanterConfig_CTCrop, moderate_misplacement_threshold, float, .label = "moderate misplaced seed limit",          \
      ORV_CROP_INCHES, .ranges = {{0.5, 20}})                                                                          \
  ROW(PlanterConfig_CTCrop, severe_misplacement_threshold, float, .label = "severe misplaced seed limit",              \
      ORV_CROP_INCHES, .ranges = {{0.5, 20}})                                                                          \
  ROW(PlanterConfig_CTCrop, population_alert_deviation, float, .label = "population limit", ORV_CROP_SEEDS_PER_ACRE,   \
      .ranges = {{100, 50000}})                                                                                        \
  ROW(PlanterConfig_CTCrop, population_alarm_low_pct, float, .label = "population alarm limit", .units = "%",          \
      .ranges = {{60, 100}})                                                                                           \
  ROW(PlanterConfig_CTCrop, singulation_alert_limit, float, .label = "singulation limit", ORV_CROP_PERCENT)            \
  ROW(PlanterConfig_CTCrop, singulation_alarm_limit, float, .label = "singulation alarm limit", ORV_CROP_PERCENT)      \
  ROW(PlanterConfig_CTCrop, sri_alert_threshold, float, .label = "SRI threshold", .ranges = {{1, 35}})                 \
  ROW(PlanterConfig_CTCrop, spacing_alert_limit, float, .label = "good spacing limit", ORV_CROP_PERCENT)               \
  ROW(PlanterConfig_CTCrop, ride_quality_alert_limit, float, .label = "ride quality limit", ORV_CROP_PERCENT)          \
  ROW(PlanterConfig_CTCrop, ground_contact_alert_limit, float, .label = "ground contact limit", ORV_CROP_PERCENT)      \
  ROW(PlanterConfig_CTCrop, ear_loss_per_skip, float, .label = "ear loss per skip", ORV_CROP_EAR_LOSS)                 \
  ROW(PlanterConfig_CTCrop, ear_loss_per_double, float, .label = "ear loss per double", ORV_CROP_EAR_LOSS)             \
  ROW(PlanterConfig_CTCrop, ear_loss_per_severe_misplacement, float, .label = "ear loss per severe misplacement",      \
      ORV_CROP_EAR_LOSS)                                                                                               \
  ROW(PlanterConfig_CTCrop, ear_loss_per_moderate_misplacement, float, .label = "ear loss per moderate misplacement",  \
      ORV_CROP_EAR_LOSS)                                                                                               \
  ROW(PlanterConfig_CTCrop, ears_per_bushel, float, .label = "ears per bushel", .metric_label = "ears per metric ton", \
      .ranges = {{0, 9999}})                                                                                           \
  ROW(PlanterConfig_CTCrop, price_per_bushel, float, .label = "price per bushel",                                      \
      .metric_label = "price per metric ton", ORV_CROP_LOSS_LIMIT)                                                     \
  ROW(PlanterConfig_CTCrop, loss_good_threshold, float, .label = "loss good limit", ORV_CROP_LOSS_LIMIT)               \
  ROW(PlanterConfig_CTCrop, loss_alert_threshold, float, .label = "loss alert limit", ORV_CROP_LOSS_LIMIT)             \
  ROW(PlanterConfig_CTCrop, loss_alarm_threshold, float, .label = "loss alarm limit", ORV_CROP_LOSS_LIMIT)             \
  ROW(PlanterConfig_CTCrop, liquid_pressure_threshold_max, float, .label = "upper liquid pressure threshold",          \
      ORV_CROP_PRESSURE)                                                                                               \
  ROW(PlanterConfig_CTCrop, liquid_pressure_threshold_min, float, .label = "lower liquid pressure threshold",          \
      ORV_CROP_PRESSURE)                                                                                               \
  ROW(PlanterConfig_CTCrop, liquid_flow_deviation_limit, float, .label = "liquid flow deviation limit",                \
      .units = "Gal / Acre", .metric_units = "L / Hectare", .factor = 9.353957f, .ranges = {{0, 50}})                  \
  ROW(PlanterConfig_CTCrop, population_auto_target_enabled, bool, .label = "population auto-target setting",           \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTCrop, singulation_spacing_display_mode, PlanterConfig_Crop_SingulationSpacingDisplayMode,        \
      .label = "singulation/spacing display mode", .enum_options = true)                                               \
  ROW(PlanterConfig_CTCrop, display_population_adjustment, uint32_t, .label = "population adjustment",                 \
      ORV_CROP_SEEDS_PER_ACRE, .ranges = {{1, 20000}})                                                                 \
  ANY(PlanterConfig_CTCrop, planter_config)                                                                            \
  ANY(PlanterConfig_CTCrop, vr_drive)                                                                                  \
  ANY(PlanterConfig_CTCrop, serial_drive)                                                                              \
  ANY(PlanterConfig_CTCrop, seed_hybrid)                                                                               \
  ROW(PlanterConfig_CTCrop, seed_active_index, int32_t, .label = "active seed variety index", .accept_all = true)      \
  ANY(PlanterConfig_CTCrop, seed_selected_index)                                                                       \
  ANY(PlanterConfig_CTCrop, default_population)                                                                        \
  ROW(PlanterConfig_CTCrop, default_tank, uint32_t, .label = "Crop Default Tank", .ranges = {{0, 1}})                  \
  ANY(PlanterConfig_CTCrop, product)                                                                                   \
  ANY(PlanterConfig_Crop_CTProduct, flow_alert)                                                                        \
  ANY(PlanterConfig_Crop_CTProduct, flow_alarm)                                                                        \
  ANY(PlanterConfig_Crop_CTProduct, tank_alert)                                                                        \
  ANY(PlanterConfig_Crop_CTProduct, tank_alarm)                                                                        \
  ANY(PlanterConfig_Crop_CTProduct, low_pressure_warning)                                                              \
  ANY(PlanterConfig_Crop_CTProduct, meridox_target_or_auto)                                                            \
  ANY(PlanterConfig_Crop_CTProduct, enable_flow_alert)                                                                 \
  ANY(PlanterConfig_Crop_CTProduct, enable_flow_alarm)                                                                 \
  ANY(PlanterConfig_Crop_CTProduct, enable_tank_alert)                                                                 \
  ANY(PlanterConfig_Crop_CTProduct, enable_tank_alarm)                                                                 \
  ANY(PlanterConfig_Crop_CTProduct, enable_low_pressure_warning)                                                       \
  ANY(PlanterConfig_Crop_CTProduct, row_failure_action)                                                                \
  ANY(PlanterConfig_Crop_CTProduct, tank_alert_alarm_action)                                                           \
  BUILT(CTPlanterConfig, crop)                                                                                         \
  ROW(CTPlanterConfig, crop_active_index, uint32_t, .label = "active crop index", .accept_all = true)
