// Seed samples of a planter driving east and pixel reads of a 1-bit
// zoom-20 coverage map, for the drawing tests and benchmarks. The planter's
// rows stand across its heading (10 ft apart unless said), row 0 the
// northernmost (on its left).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geo/map_point.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/drawing/vector_map.h"
#include "packets/planter_location_block.h"

namespace veltrin::mapping::testing {

inline constexpr uint32_t kDrawingZoom = 20;
// Zoom-23 pixels per zoom-20 pixel.
inline constexpr uint32_t kDrawingScale = 8;
inline constexpr float kDrawingRowFt = 10.0f;
inline constexpr double kDrawingLatitude = 41.0;
inline constexpr double kDrawingLongitude = -93.0;

inline MapPoint drawing_origin() { return LatLon{kDrawingLatitude, kDrawingLongitude}.to_map_point(); }

// Feet per zoom-20 pixel at the origin.
inline double drawing_feet_per_pixel() { return ground_resolution(kDrawingLatitude, kDrawingZoom); }

// The zoom-23 point east_ft east and north_ft north of the origin.
inline MapPoint drawing_point(double east_ft, double north_ft) {
  const double feet_per_unit = ground_resolution(kDrawingLatitude, 23);
  const MapPoint origin = drawing_origin();
  return MapPoint{static_cast<uint32_t>(std::lround(origin.x + east_ft / feet_per_unit)),
                  static_cast<uint32_t>(std::lround(origin.y - north_ft / feet_per_unit))};
}

// A sample time_s seconds in with the planter's centre east_ft east and
// north_ft north of the origin, heading east at 5 mph, every row seeding.
inline SeedSample drawing_sample(double time_s, double east_ft, double north_ft = 0.0, int rows = 3,
                                 float row_ft = kDrawingRowFt) {
  SeedSample sample;
  sample.time_us = static_cast<uint64_t>(time_s * 1e6);
  sample.elapsed_base_us = sample.time_us;
  sample.reliable = 1;
  sample.mapping_active = 1;
  sample.planting = 1;
  sample.heading = 90.0f;
  sample.fix_x = kDrawingLongitude;
  sample.fix_y = kDrawingLatitude;
  // The tractor, its hitch and the toolbar's ends all stand on the planter's centre.
  sample.position = drawing_point(east_ft, north_ft);
  sample.point_0 = sample.point_1 = sample.point_2 = sample.position;
  sample.outline_points.fill(sample.position);
  sample.feet_per_unit = static_cast<float>(ground_resolution(kDrawingLatitude, 23));
  sample.row_width = row_ft;
  sample.row_count = static_cast<int8_t>(rows);
  sample.max_row_gap = 1;
  sample.speed_mph = 5.0f;
  sample.width_ft = static_cast<float>(rows) * row_ft;
  for (int row = 0; row < rows; ++row) {
    const double row_north_ft = north_ft + ((rows - 1) / 2.0 - row) * row_ft;
    sample.row_point[row] = drawing_point(east_ft, row_north_ft);
    sample.row_seeding[row] = 1;
    sample.row_on[row] = 1;
    sample.row_spacing[row] = row + 1 < rows ? row_ft : 0.0f;
  }
  return sample;
}

// The planter location block that planter control would send for the sample.
inline PlanterLocationBlock drawing_block(double time_s, double east_ft) {
  const SeedSample sample = drawing_sample(time_s, east_ft);
  PlanterLocationBlock block;
  planter_location_block_init(block);
  block.fix_time_us = static_cast<int64_t>(sample.time_us);
  block.gps_time_us = static_cast<int64_t>(sample.elapsed_base_us);
  block.location_reliable = 1;
  block.planting = 1;
  block.planter_heading = sample.heading;
  block.longitude = sample.fix_x;
  block.latitude = sample.fix_y;
  block.filtered_speed_mph = sample.speed_mph;
  block.scale_element1 = sample.feet_per_unit;
  block.spacing_ratio = 1;
  for (BlockPoint& element : block.elements) element = BlockPoint{sample.position.x, sample.position.y};
  for (BlockPoint& exit : block.extra_elements) exit = BlockPoint{sample.position.x, sample.position.y};
  block.row_count = static_cast<uint8_t>(sample.row_count);
  for (int row = 0; row < sample.row_count; ++row) {
    block.row_points[row] = BlockPoint{sample.row_point[row].x, sample.row_point[row].y};
    block.row_planting[row] = 1;
    block.row_active[row] = 1;
    block.row_gap_ft[row] = sample.row_spacing[row];
  }
  return block;
}

// Finishes a line of points in map.
inline void store_line(VectorMap& map, const std::vector<MapPoint>& points) {
  ActiveLine* line = map.start_line();
  line->saved = points;
  map.finish_line(line);
}

inline std::shared_ptr<MemoryTileMap> drawing_map() {
  return std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, kDrawingZoom));
}

// The pixel east_px east and north_px north of the origin at zoom 20.
inline bool drawing_pixel(TileMap& map, int32_t east_px, int32_t north_px) {
  const MapPoint origin = zoom23_to_zoom(drawing_origin(), kDrawingZoom);
  const MapPoint pixel{origin.x + static_cast<uint32_t>(east_px), origin.y - static_cast<uint32_t>(north_px)};
  const std::shared_ptr<TileData> data = map.get_tile(to_tile_point(pixel))->get_data();
  const uint32_t index = (pixel.y & 255u) * 256u + (pixel.x & 255u);
  if (data->segment.data == nullptr) return data->value != 0;
  return ((data->segment.data[index >> 3] >> (index & 7u)) & 1u) != 0;
}

// The same east_ft east and north_ft north.
inline bool drawing_planted(TileMap& map, double east_ft, double north_ft) {
  const double feet = drawing_feet_per_pixel();
  return drawing_pixel(map, static_cast<int32_t>(std::lround(east_ft / feet)),
                       static_cast<int32_t>(std::lround(north_ft / feet)));
}

}  // namespace veltrin::mapping::testing
