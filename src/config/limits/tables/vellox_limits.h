// The limits of the Vellox electric drive fields and of each entry of its
// per-row override list, which shares the section's units and ranges.
#pragma once

#define ORV_VELLOX_SPEED_MIN \
  .units = "mph", .metric_units = "km/h", .factor = 1.609344f, .decimals = 1, .ranges = {{0, 65.5}}
#define ORV_VELLOX_SPEED_OFFSET \
  .units = "mph", .metric_units = "km/h", .factor = 1.609344f, .decimals = 1, .ranges = {{-32.75, 32.75}}
#define ORV_VELLOX_SPEED_GAIN .decimals = 2, .ranges = {{-32.76, 32.76}}

#define ORV_VELLOX_LIMITS(ROW, BUILT, ANY)                                                                            \
  ROW(PlanterConfig_CTVellox, ground_speed_min, float, .label = "Vellox minimum ground speed", ORV_VELLOX_SPEED_MIN)  \
  ROW(PlanterConfig_CTVellox, ground_speed_offset, float, .label = "Vellox ground speed offset",                      \
      ORV_VELLOX_SPEED_OFFSET)                                                                                        \
  ROW(PlanterConfig_CTVellox, ground_speed_gain, float, .label = "Vellox ground speed gain", ORV_VELLOX_SPEED_GAIN)   \
  ROW(PlanterConfig_CTVellox, stop_when_lifted, bool, .label = "stop Vellox when lifted", .accept_all = true)         \
  ROW(PlanterConfig_CTVellox, auto_unjam_enabled, bool, .label = "Vellox auto unjam", .accept_all = true)             \
  ANY(PlanterConfig_CTVellox, row_override)                                                                           \
  ROW(PlanterConfig_CTVellox, seed_detection_algorithm, PlanterConfig_Vellox_SeedDetectionAlgorithm,                  \
      .label = "Vellox seed detection algorithm", .enum_options = true)                                               \
  ROW(PlanterConfig_CTVellox, soy_seeds_per_pound, uint32_t, .label = "Vellox soybean seeds per pound",               \
      .ranges = {{1000, 5000}})                                                                                       \
  ROW(PlanterConfig_CTVellox, overspeed_flights_per_seed_min, float, .label = "Vellox overspeed flights per seed",    \
      .decimals = 2, .ranges = {{0, 2.55}})                                                                           \
  ROW(PlanterConfig_CTVellox, overspeed_belt_enable, bool, .accept_all = true)                                        \
  ROW(PlanterConfig_Vellox_CTRowOverride, planter_row, int32_t, .label = "Vellox override row", .ranges = {{-1, 53}}) \
  ROW(PlanterConfig_Vellox_CTRowOverride, ground_speed_min, float, .label = "Vellox minimum ground speed override",   \
      ORV_VELLOX_SPEED_MIN)                                                                                           \
  ROW(PlanterConfig_Vellox_CTRowOverride, ground_speed_offset, float, .label = "Vellox ground speed offset override", \
      ORV_VELLOX_SPEED_OFFSET)                                                                                        \
  ROW(PlanterConfig_Vellox_CTRowOverride, ground_speed_gain, float, .label = "Vellox ground speed gain override",     \
      ORV_VELLOX_SPEED_GAIN)
