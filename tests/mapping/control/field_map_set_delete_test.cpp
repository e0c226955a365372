#include "mapping/control/field_map_set_delete.h"

#include <gtest/gtest.h>

#include "geo/tiles/memory_tile_map.h"
#include "support/debug_log_lines.h"

namespace {

using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using veltrin::mapping::ScheduledDelete;
using veltrin::mapping::TilePoint;

// A planted map holding one tile around the given position.
std::shared_ptr<veltrin::mapping::MemoryTileMap> field_map_set_delete_map(const LatLon& at) {
  veltrin::mapping::TileMapFormat format;
  format.zoom = 20;
  format.bits_per_pixel = 1;
  auto map = std::make_shared<veltrin::mapping::MemoryTileMap>(format);
  const MapPoint pixel = at.to_pixel(20);
  map->include_point(TilePoint{pixel.x >> 8, pixel.y >> 8});
  return map;
}

TEST(FieldMapSetDelete, DecidesByTheDistanceOfBothCorners) {
  const LatLon coverage{41.5, -93.5};
  struct Row {
    const char* name;
    double north_ft;
    ScheduledDelete expected;
  } rows[] = {
      {"on the coverage", 0.0, ScheduledDelete::kAutoReset},
      {"half a mile away", 2640.0, ScheduledDelete::kAutoReset},
      {"two miles away", 10560.0, ScheduledDelete::kTooFar},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto map = field_map_set_delete_map(coverage);
    LatLon here;
    here.moved_by_ft(0.0, row.north_ft, coverage);
    take_log_lines();
    EXPECT_EQ(veltrin::mapping::decide_scheduled_delete(map.get(), here.to_map_point()), row.expected);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Checking GPS points for auto reset (Are ["), 1);
  }
}

TEST(FieldMapSetDelete, NoMapOrAnEmptyOneHasNothingToDelete) {
  veltrin::mapping::TileMapFormat format;
  auto empty = std::make_shared<veltrin::mapping::MemoryTileMap>(format);
  for (veltrin::mapping::TileMap* map :
       {static_cast<veltrin::mapping::TileMap*>(nullptr), static_cast<veltrin::mapping::TileMap*>(empty.get())}) {
    take_log_lines();
    EXPECT_EQ(veltrin::mapping::decide_scheduled_delete(map, MapPoint{1, 1}), ScheduledDelete::kNothingToDelete);
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"No swath maps to delete right now, ignoring scheduled delete"});
  }
}

}  // namespace
