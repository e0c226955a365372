// Small drawn fields for the swath distance tests: a planter configuration
// with swath control on and one row per section, 8-bit maps painted from a
// rule over feet east and north of an origin on the equator, section
// entries placed in feet from that origin, and one section over a map.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/swath/swath_distance_state.h"
#include "geo/map_point.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"

namespace swath_test {

inline constexpr uint32_t kSwathOriginX = 1u << 30;  // longitude 0
inline constexpr uint32_t kSwathOriginY = 1u << 30;  // latitude 0
inline constexpr float kSwathRowSpacingInches = 30.0f;

inline float swath_feet_per_pixel() { return static_cast<float>(veltrin::mapping::ground_resolution(0.0, 23)); }

// Swath control by row clutches, rows of 30 inches, row i in section i.
inline veltrin::config::PlanterConfig swath_config(int sections) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(sections));
  config.mutable_planter()->set_effective_row_spacing(kSwathRowSpacingInches);
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  for (int i = 0; i < sections; ++i) swath->add_row_swath_section(i);
  return config;
}

inline veltrin::config::ConfigRef swath_config_ref(const veltrin::config::PlanterConfig& config) {
  return veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config), nullptr);
}

using SwathRule = std::function<bool(double east_ft, double north_ft)>;

// Paints the 8-bit map's cells 1 where the rule holds at their centre and 0
// elsewhere, over the tiles that meet the rectangle [west, east] x [south,
// north] in feet.
inline void swath_paint(veltrin::mapping::TileMap& map, const SwathRule& rule, double west = -60.0, double east = 60.0,
                        double south = -60.0, double north = 160.0) {
  using namespace veltrin::mapping;
  const uint32_t shift = 23 - map.format.zoom;
  const double fpp = swath_feet_per_pixel();
  const auto to_cell = [&](double east_ft, double north_ft) {
    return MapPoint{static_cast<uint32_t>(kSwathOriginX + std::lround(east_ft / fpp)) >> shift,
                    static_cast<uint32_t>(kSwathOriginY - std::lround(north_ft / fpp)) >> shift};
  };
  const MapPoint north_west = to_cell(west, north);
  const MapPoint south_east = to_cell(east, south);
  const double half_cell = shift > 0 ? static_cast<double>(1u << (shift - 1)) : 0.0;
  for (uint32_t ty = north_west.y >> 8; ty <= south_east.y >> 8; ++ty) {
    for (uint32_t tx = north_west.x >> 8; tx <= south_east.x >> 8; ++tx) {
      const std::shared_ptr<Tile> tile = map.get_tile(TilePoint{tx, ty});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (uint32_t py = 0; py < kTileSide; ++py) {
        const double y23 = static_cast<double>(((ty << 8) + py) << shift) + half_cell;
        const double north_ft = (static_cast<double>(kSwathOriginY) - y23) * fpp;
        for (uint32_t px = 0; px < kTileSide; ++px) {
          const double x23 = static_cast<double>(((tx << 8) + px) << shift) + half_cell;
          const double east_ft = (x23 - static_cast<double>(kSwathOriginX)) * fpp;
          buffer->segment.data[py * kTileSide + px] = rule(east_ft, north_ft) ? 1 : 0;
        }
      }
      if (tile->end_write(buffer)) tile->merge();
    }
  }
}

// A map at zoom painted by swath_paint.
inline std::shared_ptr<veltrin::mapping::MemoryTileMap> swath_paint_map(const SwathRule& rule, uint32_t zoom = 20,
                                                                        double west = -60.0, double east = 60.0,
                                                                        double south = -60.0, double north = 160.0) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, zoom));
  swath_paint(*map, rule, west, east, south, north);
  return map;
}

// Puts the entry's point east and north feet from the origin, travelling
// along heading (degrees), forward or backing up.
inline void swath_place(SwathSectionLocation& entry, double east_ft, double north_ft, float heading = 0.0f,
                        bool forward = true) {
  using veltrin::planting::planter_model::STATE_FORWARD;
  using veltrin::planting::planter_model::STATE_VALID;
  const double fpp = swath_feet_per_pixel();
  entry.state.map_x = static_cast<uint32_t>(kSwathOriginX + std::lround(east_ft / fpp));
  entry.state.map_y = static_cast<uint32_t>(kSwathOriginY - std::lround(north_ft / fpp));
  entry.state.scale = swath_feet_per_pixel();
  entry.state.heading = heading;
  entry.state.flags = forward ? (STATE_VALID | STATE_FORWARD) : STATE_VALID;
}

// The state an entry brings from the previous fix.
inline void swath_previous(SwathSectionLocation& entry, int plt, float dte, float adte) {
  entry.plt = plt;
  entry.dte = dte;
  entry.adte = adte;
}

// count sections side by side at spacing_ft, section 0 at east_ft, all
// heading north and on, nothing found at the previous fix.
inline PlanterLocationRecord swath_row_of_sections(int count, double east_ft = 0.0, double spacing_ft = 2.5) {
  PlanterLocationRecord record;
  record.section_count = count;
  for (int i = 0; i < count; ++i) {
    SwathSectionLocation& entry = record.sections[static_cast<std::size_t>(i)];
    const double east = east_ft + i * spacing_ft;
    swath_place(entry, east, 0.0);
    entry.state.y = static_cast<float>(east);
    swath_previous(entry, 1, 204.7f, 204.7f);
  }
  return record;
}

// One section at the origin heading north, on, over a swath map where the
// rule holds.
struct SwathOneSection {
  explicit SwathOneSection(const SwathRule& planted, veltrin::config::PlanterConfig config = swath_config(1)) {
    swath.set_config(swath_config_ref(config));
    swath.set_swath_map(swath_paint_map(planted));
    record = swath_row_of_sections(1);
  }
  SwathSectionLocation& entry() { return record.sections[0]; }
  void update() { swath.update(record, 2, 0, 0); }

  SwathDistanceState swath;
  PlanterLocationRecord record;
};

}  // namespace swath_test
