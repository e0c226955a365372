// The recorded pass the planting modules' tests and benchmarks share: its
// stretches begin where they should, its fixes move as they should, and its two
// maps hold what they should where the tests probe them.
#include "support/recorded_pass.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/cache/tile_read_cache.h"

namespace {

// The pixel of map at east_ft, north_ft from the origin.
uint32_t recorded_pass_pixel(const std::shared_ptr<veltrin::mapping::MemoryTileMap>& map, double east_ft,
                             double north_ft) {
  veltrin::mapping::TileReadCache cache(8, map);
  return cache.tile_map_get_pixel(recorded_pass::position_at(east_ft, north_ft).to_pixel(recorded_pass::kMapZoom));
}

}  // namespace

TEST(RecordedPassTest, EachStretchBeginsWhereTheRecordSays) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  EXPECT_EQ(pass.fixes.size(), 1404u);
  EXPECT_EQ(pass.turn_begin, 455u);
  EXPECT_EQ(pass.south_begin, 817u);
  EXPECT_EQ(pass.stop_begin, 1158u);
  EXPECT_EQ(pass.reverse_begin, 1178u);
  EXPECT_EQ(pass.second_stop_begin, 1247u);
  EXPECT_EQ(pass.forward_begin, 1267u);
}

TEST(RecordedPassTest, FixesAreEvenlySpacedInTimeAndMoveAsTheirStretchSays) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  for (std::size_t i = 1; i < pass.fixes.size(); ++i) {
    ASSERT_EQ(pass.fixes[i].gps_time - pass.fixes[i - 1].gps_time, recorded_pass::kFixIntervalUs) << i;
    ASSERT_EQ(pass.fixes[i].position_time - pass.fixes[i - 1].position_time, recorded_pass::kFixIntervalUs) << i;
  }
  struct Probe {
    std::size_t fix;
    float heading, speed;
    double north_change_ft;  // to the next fix
  };
  const double north_6 = recorded_pass::step_ft(6.0);
  const Probe probes[] = {
      {0, 0.0f, 6.0f, north_6},
      {pass.south_begin, 180.0f, 6.0f, -north_6},
      {pass.stop_begin, 180.0f, 0.0f, 0.0},
      {pass.reverse_begin, 180.0f, 2.0f, recorded_pass::step_ft(2.0)},
      {pass.second_stop_begin, 180.0f, 0.0f, 0.0},
      {pass.forward_begin, 180.0f, 5.0f, -recorded_pass::step_ft(5.0)},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.fix);
    const Comm::GpsFix& fix = pass.fixes[probe.fix];
    EXPECT_EQ(fix.heading, probe.heading);
    EXPECT_EQ(fix.speed, probe.speed);
    const veltrin::mapping::LatLon here{fix.latitude, fix.longitude};
    const veltrin::mapping::LatLon next{pass.fixes[probe.fix + 1].latitude, pass.fixes[probe.fix + 1].longitude};
    double east = 0.0;
    double north = 0.0;
    next.offset_ft(here, &east, &north);
    EXPECT_NEAR(north, probe.north_change_ft, 0.01);
    EXPECT_NEAR(east, 0.0, 0.01);
  }
  // Half way round the turn the planter heads west, 67.5 ft further west and north.
  const Comm::GpsFix& middle = pass.fixes[(pass.turn_begin + pass.south_begin) / 2];
  EXPECT_NEAR(middle.heading, 270.0f, 1.0f);
  double east = 0.0;
  double north = 0.0;
  veltrin::mapping::LatLon{middle.latitude, middle.longitude}.offset_ft(recorded_pass::origin(), &east, &north);
  EXPECT_NEAR(east, -67.5, 0.5);
  EXPECT_NEAR(north, 467.5, 0.5);
}

TEST(RecordedPassTest, TheMapsHoldTheCoverageAndTheFieldWhereTestsProbeThem) {
  const auto swath = recorded_pass::make_swath_map();
  EXPECT_EQ(swath->tile_count(), 45u);
  struct Probe {
    double east_ft, north_ft;
    uint32_t planted, plantable;
  };
  const Probe probes[] = {
      {0.0, 200.0, 1, 1},     // the first pass
      {-135.0, 50.0, 1, 1},   // the block over the second pass
      {-135.0, 200.0, 0, 1},  // the second pass above the block
      {100.0, 50.0, 0, 0},    // east of the field
      {-135.0, 460.0, 0, 1},  // the headland, still in the field
      {-135.0, 480.0, 0, 0},  // beyond the field's north end
      {-200.0, 100.0, 1, 1},  // the block's slanted edge lies at north 100.5 here
      {-200.0, 101.5, 0, 1},
  };
  const auto plantable = recorded_pass::make_plantable_map();
  for (const Probe& probe : probes) {
    SCOPED_TRACE(testing::Message() << probe.east_ft << " E, " << probe.north_ft << " N");
    EXPECT_EQ(recorded_pass_pixel(swath, probe.east_ft, probe.north_ft), probe.planted);
    EXPECT_EQ(recorded_pass_pixel(plantable, probe.east_ft, probe.north_ft), probe.plantable);
  }
}
