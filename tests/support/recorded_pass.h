// A recorded pass of a 54-row planter (30-inch rows, 135 ft) for the tests
// and benchmarks of the planting modules: ten fixes a second near 41.5 N,
// 93.5 W: a straight pass north, a headland turn to the left onto the next
// pass, that pass south, a stop, 20 ft backing up (still facing south), a
// stop, and forward again. Also two 8-bit maps at zoom 20: the planted
// (swath) map, with the first pass and a block whose north edge slants
// across the second pass, and the plantable map, which ends at a headland.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "comm/gps/gps_fix.h"
#include "geo/map_point.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"

namespace recorded_pass {

inline constexpr double kOriginLatitude = 41.5;
inline constexpr double kOriginLongitude = -93.5;
inline constexpr double kPlanterWidthFt = 135.0;
inline constexpr int kRows = 54;
inline constexpr float kRowSpacingInches = 30.0f;
inline constexpr int64_t kFixIntervalUs = 100'000;
inline constexpr int64_t kFirstGpsTimeUs = 1'700'000'000'000'000;
inline constexpr int64_t kFirstClockUs = 10'000'000;
inline constexpr uint32_t kMapZoom = 20;
inline constexpr double kPassPi = 3.14159265358979323846;

// The first fix of each part; the fixes' size ends the last part.
struct RecordedPass {
  std::vector<Comm::GpsFix> fixes;
  std::size_t turn_begin = 0;
  std::size_t south_begin = 0;
  std::size_t stop_begin = 0;
  std::size_t reverse_begin = 0;
  std::size_t second_stop_begin = 0;
  std::size_t forward_begin = 0;
};

inline veltrin::mapping::LatLon origin() { return veltrin::mapping::LatLon{kOriginLatitude, kOriginLongitude}; }

// The position east_ft and north_ft from the origin.
inline veltrin::mapping::LatLon position_at(double east_ft, double north_ft) {
  veltrin::mapping::LatLon position;
  position.moved_by_ft(east_ft, north_ft, origin());
  return position;
}

// Feet travelled between two fixes at speed_mph.
inline double step_ft(double speed_mph) {
  return speed_mph * 5280.0 / 3600.0 * static_cast<double>(kFixIntervalUs) / 1e6;
}

inline void add_fix(RecordedPass& pass, double east_ft, double north_ft, float heading, float speed_mph) {
  const int64_t n = static_cast<int64_t>(pass.fixes.size());
  const veltrin::mapping::LatLon position = position_at(east_ft, north_ft);
  Comm::GpsFix fix;
  fix.unit = 0;
  fix.status = Comm::kGpsStatusRecentPosition;
  fix.events = Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition;
  fix.gps_time = kFirstGpsTimeUs + n * kFixIntervalUs;
  fix.position_time = kFirstClockUs + n * kFixIntervalUs;
  fix.latitude = position.latitude;
  fix.longitude = position.longitude;
  fix.heading = heading;
  fix.fix_quality = 4;
  fix.satellites = 12;
  fix.average_satellites = 12;
  fix.position_rate = 10;
  fix.hdop = 0.8f;
  fix.speed = speed_mph;
  pass.fixes.push_back(fix);
}

inline RecordedPass make_recorded_pass() {
  RecordedPass pass;
  const double half = kPlanterWidthFt / 2.0;
  // North along east 0 from north 0 to 400 ft at 6 mph.
  for (double north = 0.0; north < 400.0; north += step_ft(6.0)) add_fix(pass, 0.0, north, 0.0f, 6.0f);
  // Left round (-half, 400) at 4 mph until heading south.
  pass.turn_begin = pass.fixes.size();
  const double turn_step = step_ft(4.0) / half;
  for (double a = 0.0; a < kPassPi; a += turn_step) {
    const double heading = std::fmod(360.0 - a * 180.0 / kPassPi, 360.0);
    add_fix(pass, -half + half * std::cos(a), 400.0 + half * std::sin(a), static_cast<float>(heading), 4.0f);
  }
  // South along east -135 down to north 100 at 6 mph.
  pass.south_begin = pass.fixes.size();
  double north = 400.0;
  for (; north > 100.0; north -= step_ft(6.0)) add_fix(pass, -kPlanterWidthFt, north, 180.0f, 6.0f);
  // Two seconds standing.
  pass.stop_begin = pass.fixes.size();
  for (int i = 0; i < 20; ++i) add_fix(pass, -kPlanterWidthFt, north, 180.0f, 0.0f);
  // Backing up 20 ft north at 2 mph, facing south.
  pass.reverse_begin = pass.fixes.size();
  const double reverse_end = north + 20.0;
  for (; north < reverse_end; north += step_ft(2.0)) add_fix(pass, -kPlanterWidthFt, north, 180.0f, 2.0f);
  // Two seconds standing.
  pass.second_stop_begin = pass.fixes.size();
  for (int i = 0; i < 20; ++i) add_fix(pass, -kPlanterWidthFt, north, 180.0f, 0.0f);
  // Forward south 100 ft at 5 mph.
  pass.forward_begin = pass.fixes.size();
  const double forward_end = north - 100.0;
  for (; north > forward_end; north -= step_ft(5.0)) add_fix(pass, -kPlanterWidthFt, north, 180.0f, 5.0f);
  return pass;
}

// Planted: the first pass, and a block over the second pass whose north
// edge rises 0.3 ft per ft eastwards.
inline bool is_planted(double east_ft, double north_ft) {
  const double half = kPlanterWidthFt / 2.0;
  const bool first_pass = east_ft >= -half && east_ft < half && north_ft >= 0.0 && north_ft < 400.0;
  const bool block =
      east_ft >= -210.0 && east_ft < -60.0 && north_ft >= 0.0 && north_ft < 120.0 + 0.3 * (east_ft + 135.0);
  return first_pass || block;
}

// Plantable: inside the field, which ends at north 470 (the headland).
inline bool is_plantable(double east_ft, double north_ft) {
  return east_ft >= -260.0 && east_ft < 80.0 && north_ft >= -150.0 && north_ft < 470.0;
}

// An 8-bit map at zoom 20 holding 1 where inside() holds, 0 elsewhere,
// over the fixture's area.
inline std::shared_ptr<veltrin::mapping::MemoryTileMap> make_map(bool (*inside)(double, double)) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, kMapZoom));
  const MapPoint north_west = position_at(-300.0, 520.0).to_pixel(kMapZoom);
  const MapPoint south_east = position_at(120.0, -200.0).to_pixel(kMapZoom);
  for (uint32_t ty = north_west.y >> 8; ty <= south_east.y >> 8; ++ty) {
    for (uint32_t tx = north_west.x >> 8; tx <= south_east.x >> 8; ++tx) {
      double longitude[kTileSide];
      for (uint32_t px = 0; px < kTileSide; ++px) {
        longitude[px] = pixel_to_lat_lon(MapPoint{(tx << 8) + px, ty << 8}, kMapZoom).longitude;
      }
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{tx, ty});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (uint32_t py = 0; py < kTileSide; ++py) {
        const double latitude = pixel_to_lat_lon(MapPoint{tx << 8, (ty << 8) + py}, kMapZoom).latitude;
        for (uint32_t px = 0; px < kTileSide; ++px) {
          double east = 0.0;
          double north = 0.0;
          LatLon{latitude, longitude[px]}.offset_ft(origin(), &east, &north);
          buffer->segment.data[py * kTileSide + px] = inside(east, north) ? 1 : 0;
        }
      }
      if (tile->end_write(buffer)) tile->merge();
    }
  }
  return map;
}

inline std::shared_ptr<veltrin::mapping::MemoryTileMap> make_swath_map() { return make_map(is_planted); }
inline std::shared_ptr<veltrin::mapping::MemoryTileMap> make_plantable_map() { return make_map(is_plantable); }

}  // namespace recorded_pass
