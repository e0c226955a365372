// The sample of a planter location block. The block's planting byte is set
// in sidedress mode and otherwise by the thread's planting flag, as the
// mapping layers expect of mapping_active; a lifted planter or a running
// calibration or test suspends the sample.
#include "mapping/drawing/seed_sample.h"

#include <algorithm>

#include "packets/planter_location_block.h"

namespace veltrin::mapping {

SeedSample seed_sample_from_block(const PlanterLocationBlock& block, float row_width_ft) {
  SeedSample sample;
  sample.time_us = static_cast<uint64_t>(block.fix_time_us);
  sample.elapsed_base_us = static_cast<uint64_t>(block.gps_time_us);
  sample.reliable = block.location_reliable;
  sample.suspended = block.lifted != 0 || block.cal_or_test_active != 0 ? 1 : 0;
  sample.mapping_active = block.planting;
  sample.heading_a = block.heading_element1;
  sample.heading = block.planter_heading;
  sample.heading_b = block.heading_element4;
  sample.fix_x = block.longitude;
  sample.fix_y = block.latitude;
  const auto point = [](const BlockPoint& element) { return MapPoint{element.x, element.y}; };
  sample.point_0 = point(block.elements[1]);
  sample.point_1 = point(block.elements[0]);
  sample.point_2 = point(block.elements[3]);
  // The planter's element, the point the planting figures use.
  sample.position = point(block.elements[4]);
  for (std::size_t i = 0; i < sample.outline_points.size(); ++i) {
    sample.outline_points[i] = point(block.extra_elements[i]);
  }
  sample.feet_per_unit = block.scale_element1;
  sample.row_width = row_width_ft;
  sample.row_count = static_cast<int8_t>(std::min<int>(block.row_count, kSeedSampleRows));
  sample.planting = block.planting;
  for (int row = 0; row < sample.row_count; ++row) {
    sample.row_point[row] = MapPoint{block.row_points[row].x, block.row_points[row].y};
    sample.row_seeding[row] = block.row_planting[row];
    sample.row_spacing[row] = block.row_gap_ft[row];
    sample.row_on[row] = block.row_active[row];
    if (block.planting != 0 && block.row_planting[row] != 0) sample.width_ft += block.row_gap_ft[row];
  }
  sample.max_row_gap = static_cast<uint16_t>(std::max<int16_t>(block.spacing_ratio, 0));
  sample.paint_ahead_distance = block.toolbar_distance_ft;
  sample.speed_mph = block.filtered_speed_mph;
  sample.swath_data_mode = block.system_mode;
  return sample;
}

}  // namespace veltrin::mapping
