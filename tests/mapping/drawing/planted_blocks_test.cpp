// Tests of the coverage drawing: strips of the planting width between
// records, blocks broken by gaps and joined by a pass flag, and overplanting
// found where a second pass crosses the first.
#include "mapping/drawing/planted_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/process_overplanted.h"

namespace veltrin::mapping {
namespace {

using testing::drawing_feet_per_pixel;
using testing::drawing_map;
using testing::drawing_pixel;
using testing::drawing_record;

constexpr float kBlocksWidthFt = 30.0f;

// Half the planting width in zoom-20 pixels.
int32_t blocks_half_width_px() {
  return static_cast<int32_t>(std::lround(kBlocksWidthFt / 2.0 / drawing_feet_per_pixel()));
}

TEST(PlantedBlocksTest, AStripOfThePlantingWidthJoinsTheRecordsOfABlock) {
  auto map = drawing_map();
  GenericRectangle<MapPoint> dirty;
  PlantedBlocks blocks(map, nullptr, 7, &dirty, true, true, true, nullptr, nullptr);
  for (int k = 0; k < 3; ++k) blocks.process(drawing_record(k, 25 * k, 0, kBlocksWidthFt), 0);
  blocks.tile_cache().write_back_all();

  const int32_t inside = blocks_half_width_px() - 3;
  const int32_t outside = blocks_half_width_px() + 3;
  struct Case {
    int32_t east;
    int32_t north;
    bool set;
  };
  const std::vector<Case> cases = {
      {1, 0, true},         {25, 0, true},         {49, 0, true},  {10, inside, true}, {40, -inside, true},
      {10, outside, false}, {40, -outside, false}, {-3, 0, false}, {53, 0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.east) + "," + std::to_string(test.north));
    EXPECT_EQ(drawing_pixel(*map, test.east, test.north), test.set);
  }

  const MapPoint origin = zoom23_to_zoom(testing::drawing_origin(), testing::kDrawingZoom);
  ASSERT_FALSE(dirty.empty);
  EXPECT_LE(dirty.min.x, origin.x);
  EXPECT_GE(dirty.max.x, origin.x + 50);
  EXPECT_LE(dirty.min.y, origin.y - static_cast<uint32_t>(inside));
  EXPECT_GE(dirty.max.y, origin.y + static_cast<uint32_t>(inside));
}

TEST(PlantedBlocksTest, GapsAndStopsStartNewBlocksUnlessAPassFlagJoinsThem) {
  struct Case {
    std::string name;
    double third_time_s;
    bool second_planting;
    bool pass_flag;
    bool joined;
  };
  const std::vector<Case> cases = {
      {"one second apart", 2.0, true, false, true},
      {"a gap of 3 s", 4.0, true, false, false},
      {"a gap of 3 s with a pass flag", 4.0, true, true, true},
      {"a stop between", 2.0, false, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto map = drawing_map();
    PlantedBlocks blocks(map, nullptr, 7, nullptr, true, true, true, nullptr, nullptr);
    blocks.process(drawing_record(0.0, 0, 0, kBlocksWidthFt), 0);
    PlantingLocation second = drawing_record(1.0, 25, 0, kBlocksWidthFt);
    second.planting = test.second_planting ? 1 : 0;
    blocks.process(second, 0);
    const PlantingLocation third = drawing_record(test.third_time_s, 50, 0, kBlocksWidthFt);
    // What the mapping control thread does for a record with a pass flag.
    if (test.pass_flag) blocks.last_block_time_us = third.time_us;
    blocks.process(third, 0);
    blocks.tile_cache().write_back_all();
    EXPECT_EQ(drawing_pixel(*map, 40, 0), test.joined);
  }
}

TEST(PlantedBlocksTest, ResetStartsANewBlock) {
  auto map = drawing_map();
  PlantedBlocks blocks(map, nullptr, 7, nullptr, true, true, true, nullptr, nullptr);
  blocks.process(drawing_record(0.0, 0, 0, kBlocksWidthFt), 0);
  blocks.reset();
  blocks.process(drawing_record(1.0, 25, 0, kBlocksWidthFt), 0);
  blocks.tile_cache().write_back_all();
  EXPECT_FALSE(drawing_pixel(*map, 12, 0));
}

TEST(PlantedBlocksTest, OverplantingMarksOnlyPixelsPlantedTwice) {
  auto planted_map = drawing_map();
  auto overplanted_map = drawing_map();
  GenericRectangle<MapPoint> planted_dirty;
  GenericRectangle<MapPoint> overplanted_dirty;
  PlantedBlocks planted(planted_map, nullptr, 7, &planted_dirty, true, true, true, nullptr, nullptr);
  PlantedBlocks overplanted(overplanted_map, nullptr, 7, &overplanted_dirty, false, false, false, nullptr, nullptr);
  ProcessOverplanted detector(overplanted, planted);
  const auto drive = [&](double start_s, int32_t north) {
    for (int k = 0; k < 5; ++k) {
      const PlantingLocation record = drawing_record(start_s + k, 25 * k, north, kBlocksWidthFt);
      detector.process(record, 0);
      planted.process(record, 0);
    }
  };

  // One pass alone overlaps nothing, not even where its strips meet.
  drive(0.0, 0);
  overplanted.tile_cache().write_back_all();
  EXPECT_TRUE(overplanted_dirty.empty);
  for (int32_t east = 0; east < 100; ++east) ASSERT_FALSE(drawing_pixel(*overplanted_map, east, 0)) << east;

  // A second pass half a width north covers half of the first again.
  const int32_t half = blocks_half_width_px();
  drive(20.0, half);
  planted.tile_cache().write_back_all();
  overplanted.tile_cache().write_back_all();
  struct Case {
    int32_t north;
    bool planted;
    bool overplanted;
  };
  const std::vector<Case> cases = {
      {-half + 3, true, false},    {half / 2, true, true},       {half + 3, true, false},
      {2 * half - 3, true, false}, {2 * half + 3, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.north);
    EXPECT_EQ(drawing_pixel(*planted_map, 50, test.north), test.planted);
    EXPECT_EQ(drawing_pixel(*overplanted_map, 50, test.north), test.overplanted);
  }
  EXPECT_FALSE(overplanted_dirty.empty);
}

}  // namespace
}  // namespace veltrin::mapping
