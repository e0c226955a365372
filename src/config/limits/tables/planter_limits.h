// The limits of the planter section. The type, the number of rows and the
// three row options read other planter fields: planter_limits.h.
#pragma once

#define ORV_PLANTER_LIMITS(ROW, BUILT, ANY)                                                                            \
  ROW(PlanterConfig_CTPlanter, make, PlanterConfig_Planter_PlanterMake, .label = "planter make", .enum_options = true) \
  ROW(PlanterConfig_CTPlanter, frame_type, PlanterConfig_Planter_FrameType, .label = "planter frame type",             \
      .enum_options = true)                                                                                            \
  BUILT(PlanterConfig_CTPlanter, type)                                                                                 \
  BUILT(PlanterConfig_CTPlanter, num_rows)                                                                             \
  ROW(PlanterConfig_CTPlanter, row_spacing, float, .label = "row spacing", .units = "in", .metric_units = "cm",        \
      .factor = 2.54f, .ranges = {{6, 240}})                                                                           \
  BUILT(PlanterConfig_CTPlanter, active_rows)                                                                          \
  ROW(PlanterConfig_CTPlanter, row_active, bool, .label = "row active", .accept_all = true)                            \
  ROW(PlanterConfig_CTPlanter, effective_row_spacing, float, .label = "effective row spacing", .units = "in",          \
      .metric_units = "cm", .factor = 2.54f, .ranges = {{6, 240}})                                                     \
  ROW(PlanterConfig_CTPlanter, effective_planter_width, float, .label = "effective planter width", .units = "ft",      \
      .metric_units = "m", .factor = 0.3048f, .ranges = {{1, 540}})                                                    \
  ROW(PlanterConfig_CTPlanter, planter_offset, PlanterConfig_CTOffset, .accept_all = true)                             \
  ROW(PlanterConfig_CTPlanter, exit1_offset, PlanterConfig_CTOffset, .accept_all = true)                               \
  ROW(PlanterConfig_CTPlanter, exit2_offset, PlanterConfig_CTOffset, .accept_all = true)                               \
  BUILT(PlanterConfig_CTPlanter, exit1_rows)                                                                           \
  BUILT(PlanterConfig_CTPlanter, exit2_rows)                                                                           \
  ROW(PlanterConfig_CTPlanter, row_exit_location, uint32_t, .label = "row exit location", .ranges = {{0, 2}})          \
  ROW(PlanterConfig_CTPlanter, row_y_offset, float, .label = "row Y-offset", .units = "ft", .metric_units = "m",       \
      .factor = 0.3048f, .ranges = {{-250, 250}})                                                                      \
  ROW(PlanterConfig_CTPlanter, row_y_offset_custom_table, bool, .label = "custom row Y-offset", .accept_all = true)    \
  ROW(PlanterConfig_CTPlanter, row_tk_output, int32_t, .label = "row output", .ranges = {{-1, 63}})                    \
  ROW(PlanterConfig_CTPlanter, meter_type, PlanterConfig_Planter_MeterType, .label = "meter type",                     \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTPlanter, meter_type_name, std::string, .label = "custom meter type", .accept_all = true)         \
  ROW(PlanterConfig_CTPlanter, drive_system, PlanterConfig_Planter_DriveSystem, .label = "drive system type",          \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTPlanter, drive_system_name, std::string, .label = "custom drive system type",                    \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTPlanter, model, std::string, .label = "planter model", .accept_all = true)                       \
  ROW(PlanterConfig_CTPlanter, feed_system, PlanterConfig_Planter_FeedSystem, .accept_all = true)
