// Tests of the overplant search: the copy handed to the overplanted-map
// tracker seeds only rows over planted ground, read at the planted map's
// zoom and counted only for the value 1, and the outer edges of the given
// sample close where its outer rows run over planted ground.
#include "mapping/drawing/process_overplanted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/seed_sample.h"

namespace veltrin::mapping {
namespace {

using testing::drawing_map;
using testing::drawing_planted;
using testing::drawing_point;
using testing::drawing_sample;

// Sets one pixel of map (its zoom's point) to value.
void set_pixel(const std::shared_ptr<TileMap>& map, MapPoint point, uint32_t value) {
  auto cache = std::make_shared<TileWriteCache>(map, 2);
  make_tile_map_rasterizer(cache, false)
      ->draw_convex_polygon({point, {point.x + 1, point.y}, {point.x + 1, point.y + 1}, {point.x, point.y + 1}}, value,
                            nullptr, 0);
  cache->write_back_all();
}

struct OverplantTrackers {
  explicit OverplantTrackers(std::shared_ptr<TileMap> planted_map)
      : planted(std::move(planted_map)),
        overplanted(drawing_map()),
        main_tracker(
            std::make_shared<PlantedBlocks>(planted, nullptr, 7, nullptr, false, false, false, nullptr, nullptr)),
        overplant_tracker(
            std::make_shared<PlantedBlocks>(overplanted, nullptr, 7, nullptr, false, false, false, nullptr, nullptr)),
        search(main_tracker, overplant_tracker) {}

  std::shared_ptr<TileMap> planted;
  std::shared_ptr<TileMap> overplanted;
  std::shared_ptr<PlantedBlocks> main_tracker;
  std::shared_ptr<PlantedBlocks> overplant_tracker;
  ProcessOverplanted search;
};

TEST(ProcessOverplantedTest, OnlyRowsOverPlantedGroundSeedTheOverplantedMap) {
  auto planted = drawing_map();
  // The middle row's ground (north 0) along the pass.
  for (double east = 0.0; east <= 20.0; east += 0.25) {
    set_pixel(planted, zoom23_to_zoom(drawing_point(east, 0.0), testing::kDrawingZoom), 1);
  }
  OverplantTrackers trackers(planted);
  for (int k = 0; k < 2; ++k) {
    SeedSample sample = drawing_sample(10.0 + k, 20.0 * k);
    trackers.search.process(sample, 0);
    EXPECT_EQ(sample.left_edge_closed, 0);
    EXPECT_EQ(sample.right_edge_closed, 0);
  }
  EXPECT_TRUE(drawing_planted(*trackers.overplanted, 10.0, 2.0));
  EXPECT_FALSE(drawing_planted(*trackers.overplanted, 10.0, 8.0));
  EXPECT_FALSE(drawing_planted(*trackers.overplanted, 10.0, -8.0));
}

TEST(ProcessOverplantedTest, NoRowOverPlantedGroundOrNotSeedingSeedsNothing) {
  struct Case {
    std::string name;
    bool planted_ground;
    bool seeding;
  };
  const std::vector<Case> cases = {{"unplanted ground", false, true}, {"rows not seeding", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto planted = drawing_map();
    if (c.planted_ground) {
      for (double north : {-10.0, 0.0, 10.0}) {
        for (double east = 0.0; east <= 20.0; east += 0.25) {
          set_pixel(planted, zoom23_to_zoom(drawing_point(east, north), testing::kDrawingZoom), 1);
        }
      }
    }
    OverplantTrackers trackers(planted);
    for (int k = 0; k < 2; ++k) {
      SeedSample sample = drawing_sample(10.0 + k, 20.0 * k);
      if (!c.seeding) std::fill(sample.row_seeding, sample.row_seeding + 3, uint8_t{0});
      trackers.search.process(sample, 0);
    }
    for (double north : {-8.0, 0.0, 8.0}) EXPECT_FALSE(drawing_planted(*trackers.overplanted, 10.0, north)) << north;
  }
}

TEST(ProcessOverplantedTest, TheRowPointIsReadAtZoom20RoundedAndOnlyTheValue1Counts) {
  // A zoom-23 point 5 units past a zoom-20 pixel's corner rounds to the next pixel.
  const MapPoint origin = zoom23_to_zoom(testing::drawing_origin(), 20);
  const MapPoint row_point{origin.x * 8 + 5, origin.y * 8 + 5};
  const MapPoint rounded{(row_point.x + 4) >> 3, (row_point.y + 4) >> 3};
  struct Case {
    std::string name;
    int32_t pixel_type;  // 1: 1 bit, 2: 8 bits
    MapPoint painted;
    uint32_t value;
    bool closed;
  };
  const std::vector<Case> cases = {
      {"the rounded pixel", 1, rounded, 1, true},
      {"the truncated pixel", 1, MapPoint{row_point.x >> 3, row_point.y >> 3}, 1, false},
      {"a value of 2", 2, rounded, 2, false},
      {"a value of 1 on an 8-bit map", 2, rounded, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto planted = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(c.pixel_type, 20));
    set_pixel(planted, c.painted, c.value);
    OverplantTrackers trackers(planted);
    SeedSample sample = drawing_sample(10.0, 0.0, 0.0, 1);
    sample.row_point[0] = row_point;
    trackers.search.process(sample, 0);
    // One row is both the first and the last.
    EXPECT_EQ(sample.left_edge_closed, c.closed ? 1 : 0);
    EXPECT_EQ(sample.right_edge_closed, c.closed ? 1 : 0);
  }
}

TEST(ProcessOverplantedTest, TheOuterEdgesAreOnlyEverClosed) {
  auto planted = drawing_map();
  set_pixel(planted, zoom23_to_zoom(drawing_point(0.0, 10.0), testing::kDrawingZoom), 1);
  OverplantTrackers trackers(planted);
  SeedSample sample = drawing_sample(10.0, 0.0);
  sample.right_edge_closed = 1;
  trackers.search.process(sample, 0);
  EXPECT_EQ(sample.left_edge_closed, 1);   // row 0 over planted ground
  EXPECT_EQ(sample.right_edge_closed, 1);  // kept, though row 2 is not
}

}  // namespace
}  // namespace veltrin::mapping
