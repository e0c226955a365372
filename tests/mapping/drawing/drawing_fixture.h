// Planting records along an east-going pass and pixel reads of a 1-bit
// zoom-20 coverage map, for the drawing tests.
#pragma once

#include <cstdint>
#include <memory>

#include "geo/map_point.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "mapping/drawing/planting_location.h"

namespace veltrin::mapping::testing {

inline constexpr uint32_t kDrawingZoom = 20;
// Zoom-23 pixels per zoom-20 pixel.
inline constexpr uint32_t kDrawingScale = 8;

inline MapPoint drawing_origin() { return LatLon{41.0, -93.0}.to_map_point(); }

// Feet per zoom-20 pixel at the origin.
inline double drawing_feet_per_pixel() { return ground_resolution(41.0, kDrawingZoom); }

// A planting record at east_px zoom-20 pixels east of the origin (north_px
// north), time_s seconds in, planting at width_ft.
inline PlantingLocation drawing_record(double time_s, int32_t east_px, int32_t north_px, float width_ft) {
  PlantingLocation record;
  record.time_us = static_cast<int64_t>(time_s * 1e6);
  record.mapping_possible = 1;
  record.planting = 1;
  record.width_ft = width_ft;
  record.speed_mph = 5.0f;
  record.heading_deg = 90.0f;
  const MapPoint origin = drawing_origin();
  record.position = MapPoint{origin.x + static_cast<uint32_t>(east_px * static_cast<int32_t>(kDrawingScale)),
                             origin.y - static_cast<uint32_t>(north_px * static_cast<int32_t>(kDrawingScale))};
  return record;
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

}  // namespace veltrin::mapping::testing
