// A towed planter of 30-inch rows and moving element states for the
// planter model's tests.
#pragma once

#include "planter_model/planter_element_state.h"
#include "planter_model/planter_model_config.h"

namespace planter_model_test {

using veltrin::planting::planter_model::PlanterElementState;
using veltrin::planting::planter_model::PlanterModelConfig;

// Row spacing is in inches, while widths and lateral offsets are in feet, hence the divisions by
// 12 below.
inline constexpr float kRowSpacingInches = 30.0f;
inline constexpr float kHitchX = -6.0f;
inline constexpr float kPlanterX = -10.0f;
inline constexpr float kExit1X = -12.0f;

// rows rows of 30 inches centred on the planter, all on exit 1, one swath
// section per row, no drives and no products.
inline PlanterModelConfig towed_planter(int rows) {
  // Fields not named here keep their defaults. A test that needs another value changes the
  // returned config before handing it to the model, as trace_model does with pivot_mode.
  PlanterModelConfig config{};
  // The count is stored in eight bits, so rows must not exceed 255.
  config.row_count = static_cast<uint8_t>(rows);
  config.hitch_pivots = 1;
  config.frame_count = 1;
  config.row_spacing = kRowSpacingInches;
  config.effective_row_spacing = kRowSpacingInches;
  config.effective_width = static_cast<float>(rows) * kRowSpacingInches / 12.0f;
  config.hitch_offset = {kHitchX, 0.0f, 0.0f};
  config.planter_offset = {kPlanterX, 0.0f, 0.0f};
  config.exit1_offset = {kExit1X, 0.0f, 0.0f};
  config.exit2_offset = {kExit1X, 0.0f, 0.0f};
  config.coverage_split = 50;
  // The per-row tables hold kPlanterModelRows entries. Rows beyond that count towards row_count
  // and the width but get no entry and no swath section.
  const int listed = rows < veltrin::planting::planter_model::kPlanterModelRows
                         ? rows
                         : veltrin::planting::planter_model::kPlanterModelRows;
  // Every entry is filled, also those past the last row: -1 stands for no section or output, and
  // row_active 0 marks an entry without a row.
  for (int r = 0; r < veltrin::planting::planter_model::kPlanterModelRows; ++r) {
    config.row_drive_section[r] = -1;
    config.row_physical_output[r] = -1;
    config.row_swath_section[r] = r < listed ? static_cast<int8_t>(r) : -1;
    config.row_exit[r] = 1;
    config.row_active[r] = r < listed ? 1 : 0;
    // Centres the rows on 0 with row 0 at the negative, left end. For 4 rows the middle index is
    // 1.5, so row 0 lies at -1.5 * 30 / 12 = -3.75 ft and row 3 at 3.75 ft.
    config.row_lateral[r] = r < listed ? (static_cast<float>(r) - (listed - 1) / 2.0f) * kRowSpacingInches / 12.0f : 0;
    config.product[0].row_section[r] = -1;
    config.product[1].row_section[r] = -1;
  }
  config.swath_section_count = static_cast<uint8_t>(listed);
  return config;
}

// A state moving forward with a known heading and radius.
inline PlanterElementState moving_state(float heading, float radius, float speed) {
  using namespace veltrin::planting::planter_model;
  PlanterElementState state;
  state.flags =
      STATE_VALID | STATE_GPS_VALID | STATE_LOCATION_OK | STATE_RADIUS_KNOWN | STATE_HEADING_KNOWN | STATE_FORWARD;
  state.clock_us = 20'000'000;
  state.gps_time_us = 1'000'000'000;
  state.heading = heading;
  state.radius = radius;
  state.speed = speed;
  state.speed_check = speed;
  // The distance grows with the speed: a speed of 6 gives 0.88.
  state.travelled = speed * 0.14666667f;
  state.interval_us = 100'000;
  // At this scale a map unit is half a unit of length, so tests can shift a position by whole
  // numbers: 20 map units make 10.
  state.scale = 0.5f;
  state.map_x = 1'000'000;
  state.map_y = 2'000'000;
  return state;
}

}  // namespace planter_model_test
