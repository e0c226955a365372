// The planting location record of a planter location block: the planter's
// point, its speed and the width of the rows planting now.
#include "mapping/drawing/planting_location.h"

#include <algorithm>

#include "packets/planter_location_block.h"

namespace veltrin::mapping {

PlantingLocation planting_location_from_block(const PlanterLocationBlock& block) {
  PlantingLocation record;
  record.time_us = block.fix_time_us;
  record.mapping_possible = block.location_reliable;
  record.planting = block.planting;
  record.swath_data_mode = block.system_mode;
  record.lifted = block.lifted;
  record.testing = block.cal_or_test_active;
  // The planter's element, the point the planting figures use.
  record.position = MapPoint{block.elements[4].x, block.elements[4].y};
  record.heading_deg = block.planter_heading;
  record.speed_mph = block.filtered_speed_mph;
  record.row_count = std::min<uint8_t>(block.row_count, kBlockRows);
  for (int row = 0; row < record.row_count; ++row) {
    record.row_planting[row] = block.row_planting[row];
    record.row_points[row] = MapPoint{block.row_points[row].x, block.row_points[row].y};
    if (block.planting != 0 && block.row_planting[row] != 0) record.width_ft += block.row_gap_ft[row];
  }
  return record;
}

}  // namespace veltrin::mapping
