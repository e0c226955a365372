// Tests of the planted-blocks tracker: strips per planted row between
// consecutive samples, the history and its drops, implausible steps,
// paint-ahead, probing beyond the outer rows and the pass-line feed.
#include "mapping/drawing/planted_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/line_between_passes_renderer.h"
#include "mapping/drawing/vector_map.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using testing::drawing_map;
using testing::drawing_planted;
using testing::drawing_point;
using testing::drawing_sample;

// The zoom-20 point east_ft east and north_ft north of the origin.
MapPoint point20(double east_ft, double north_ft) {
  return zoom23_to_zoom(drawing_point(east_ft, north_ft), testing::kDrawingZoom);
}

// Paints the rectangle east_from..east_to, north_from..north_to (feet) with 1.
void paint_ground(const std::shared_ptr<TileMap>& map, double east_from, double east_to, double north_from,
                  double north_to) {
  // The polygon is drawn into a write cache, and the map itself receives it with write_back_all().
  // Without that call a tracker reading the map would find no planted ground.
  auto cache = std::make_shared<TileWriteCache>(map, 8);
  make_tile_map_rasterizer(cache, false)
      ->draw_convex_polygon({point20(east_from, north_to), point20(east_to, north_to), point20(east_to, north_from),
                             point20(east_from, north_from)},
                            1, nullptr, 0);
  cache->write_back_all();
}

// A tracker that draws straight into its map, without the other features.
std::unique_ptr<PlantedBlocks> plain_tracker(const std::shared_ptr<TileMap>& map,
                                             GenericRectangle<MapPoint>* dirty = nullptr) {
  // Judging by the other tests, the three flags switch on edge probing, painting ahead and the
  // pass-line feed, in that order. All are off here, so no paint-ahead map and no line renderers
  // are needed, and strips go straight into the given map.
  return std::make_unique<PlantedBlocks>(map, nullptr, 7, dirty, false, false, false, nullptr, nullptr);
}

TEST(PlantedBlocksTest, AFirstSampleDrawsNothingAndTheSecondAStripPerPlantedRow) {
  auto map = drawing_map();
  GenericRectangle<MapPoint> dirty;
  auto blocks = plain_tracker(map, &dirty);
  SeedSample first = drawing_sample(10.0, 0.0);
  first.row_seeding[1] = 0;
  blocks->update(first, 0);
  EXPECT_FALSE(drawing_planted(*map, 1.0, 8.0));
  // One sample has no predecessor to span a strip from, so nothing is painted and there is nothing
  // to redraw.
  EXPECT_TRUE(dirty.empty);

  SeedSample second = drawing_sample(11.0, 20.0);
  second.row_seeding[1] = 0;
  blocks->update(second, 0);
  struct Case {
    double east;
    double north;
    bool planted;
  };
  // Rows 0 and 2 at north 10 and -10 reach halfway to row 1, which is not seeding.
  const std::vector<Case> cases = {
      {10, 8, true},   {10, 6, true},    {10, -8, true}, {10, -6, true}, {10, 0, false},
      {10, 12, false}, {10, -12, false}, {-2, 8, false}, {22, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.east) + "," + std::to_string(c.north));
    EXPECT_EQ(drawing_planted(*map, c.east, c.north), c.planted);
  }
  // The coordinates are unsigned, so they are widened to a signed type before subtracting; a
  // difference of -1 would otherwise become a huge number. One unit of tolerance absorbs rounding.
  const auto near = [](MapPoint actual, MapPoint wanted) {
    return std::abs(static_cast<int64_t>(actual.x) - wanted.x) <= 1 &&
           std::abs(static_cast<int64_t>(actual.y) - wanted.y) <= 1;
  };
  ASSERT_FALSE(dirty.empty);
  // Map y grows to the south, so the minimum corner is the north-west one, at row 0, and the
  // maximum is the south-east one, at row 2.
  EXPECT_TRUE(near(dirty.min, point20(0.0, 10.0))) << dirty.min.x << "," << dirty.min.y;
  EXPECT_TRUE(near(dirty.max, point20(20.0, -10.0))) << dirty.max.x << "," << dirty.max.y;
}

TEST(PlantedBlocksTest, AnOffRowIsCoveredByItsNeighboursOnlyWithinTheRowGap) {
  for (uint16_t gap : {uint16_t{1}, uint16_t{2}}) {
    SCOPED_TRACE(gap);
    auto map = drawing_map();
    auto blocks = plain_tracker(map);
    for (int k = 0; k < 2; ++k) {
      SeedSample sample = drawing_sample(10.0 + k, 20.0 * k);
      // Row 1 is switched off here, not merely unseeded as in the test above. Rows 0 and 2 are two
      // apart, so a gap of 2 lets them close over it and paint north 2 and -2; a gap of 1 leaves
      // that middle bare.
      sample.row_on[1] = 0;
      sample.row_seeding[1] = 0;
      sample.max_row_gap = gap;
      blocks->update(sample, 0);
    }
    EXPECT_TRUE(drawing_planted(*map, 10.0, 8.0));
    EXPECT_EQ(drawing_planted(*map, 10.0, 2.0), gap == 2);
    EXPECT_EQ(drawing_planted(*map, 10.0, -2.0), gap == 2);
  }
}

TEST(PlantedBlocksTest, ARowWidthChangeOnlyLogsAndARowCountChangeClearsTheHistory) {
  // The messages looked for below belong to this tracker's trace output, so the option is set for
  // the whole test.
  ScopedOption trace(opt::d_planted_map, 1);
  auto map = drawing_map();
  auto blocks = plain_tracker(map);
  blocks->update(drawing_sample(10.0, 0.0), 0);
  SeedSample wider = drawing_sample(11.0, 20.0);
  wider.row_width = 11.0f;
  // Discards what was logged so far, so the count below covers the width change alone.
  take_log_lines();
  blocks->update(wider, 0);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "PlantedBlocks: Row width changed from 10.00 to 11.00 feet"),
            1);
  EXPECT_EQ(blocks->queued_samples(), 2u);
  EXPECT_TRUE(drawing_planted(*map, 10.0, 0.0));

  blocks->update(drawing_sample(12.0, 40.0, 0.0, 4), 0);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "PlantedBlocks: Planter size changed from 3 to 4 rows"), 1);
  // The new sample remains as the start of a fresh history. No strip joins it to the old one,
  // since their rows no longer correspond, so the ground between 20 and 40 ft stays bare.
  EXPECT_EQ(blocks->queued_samples(), 1u);
  EXPECT_FALSE(drawing_planted(*map, 30.0, 0.0));
}

TEST(PlantedBlocksTest, ImplausibleStepsAreProcessedWithoutBeingDrawn) {
  struct Case {
    std::string name;
    double second_east_ft;
    float heading_change;
    double elapsed_s;  // of the second sample's second clock after the first's
    bool drawn;
  };
  // The limits themselves still count as plausible: 60 degrees in either direction and 5 s are
  // drawn, 61 degrees and 5.1 s are not. The step length limit lies between 49.9 and 50.5 ft. Each
  // case changes one quantity and keeps the others ordinary.
  const std::vector<Case> cases = {
      {"a turn of 60 degrees", 20.0, 60.0f, 1.0, true},
      {"a turn of 61 degrees", 20.0, 61.0f, 1.0, false},
      {"a turn of 61 degrees the other way", 20.0, -61.0f, 1.0, false},
      {"5 s between samples", 20.0, 0.0f, 5.0, true},
      {"5.1 s between samples", 20.0, 0.0f, 5.1, false},
      {"a clock going back", 20.0, 0.0f, -0.1, false},
      {"a step of 49.9 ft", 49.9, 0.0f, 1.0, true},
      {"a step of 50.5 ft", 50.5, 0.0f, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = drawing_map();
    auto blocks = plain_tracker(map);
    SeedSample first = drawing_sample(10.0, 0.0);
    blocks->update(first, 0);
    SeedSample second = drawing_sample(11.0, c.second_east_ft);
    second.heading = 90.0f + c.heading_change;
    // The step goes through a signed integer because converting a negative double straight to an
    // unsigned type is undefined. For -0.1 s the unsigned sum wraps round to exactly 100,000 us
    // before the first sample's clock.
    second.elapsed_base_us = first.elapsed_base_us + static_cast<uint64_t>(std::llround(c.elapsed_s * 1e6));
    blocks->update(second, 0);
    // The third sample follows the second by 10 ft and 1 s on the same heading, so this step is
    // plausible whatever the case did to the one before.
    SeedSample third = drawing_sample(12.0, c.second_east_ft + 10.0);
    third.heading = second.heading;
    third.elapsed_base_us = second.elapsed_base_us + 1'000'000;
    blocks->update(third, 0);
    // East 5 lies inside the first step in each case, which makes it the probe for whether that
    // step was drawn.
    EXPECT_EQ(drawing_planted(*map, 5.0, 0.0), c.drawn);
    // The step was processed: the next strip starts at the second sample.
    EXPECT_TRUE(drawing_planted(*map, c.second_east_ft + 5.0, 0.0));
  }
}

TEST(PlantedBlocksTest, PaintAheadCommitsAStripOnlyAfterThePaintAheadDistance) {
  struct Case {
    std::string name;
    int disable_map_commit;
    int disable_paintahead;
    bool ahead_at_once;
    bool committed_late;
  };
  // The two options act on separate maps. Without commits the strip still appears in the ahead map
  // but does not reach the planted one; without painting ahead it is missing from the ahead map
  // and still arrives in the planted one, late.
  const std::vector<Case> cases = {
      {"paint-ahead", 0, 0, true, true},
      {"without map commits", 1, 0, true, false},
      {"without painting ahead", 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption commit(opt::disable_map_commit, c.disable_map_commit);
    ScopedOption ahead_option(opt::disable_paintahead, c.disable_paintahead);
    auto planted = drawing_map();
    auto ahead = drawing_map();
    GenericRectangle<MapPoint> dirty;
    PlantedBlocks blocks(planted, ahead, 7, &dirty, false, true, false, nullptr, nullptr);
    // Every sample carries the distance of 25 ft, and drive() moves the planter along row 1's
    // centre line, where all the checks are made.
    const auto drive = [&blocks](double time_s, double east_ft) {
      SeedSample sample = drawing_sample(time_s, east_ft);
      sample.paint_ahead_distance = 25.0f;
      blocks.update(sample, 0);
    };
    drive(10.0, 0.0);
    drive(11.0, 10.0);
    EXPECT_EQ(drawing_planted(*ahead, 5.0, 0.0), c.ahead_at_once);
    EXPECT_FALSE(drawing_planted(*planted, 5.0, 0.0));
    // The dirty rectangle grows as soon as the strip exists, even in the case that paints nothing
    // ahead.
    EXPECT_FALSE(dirty.empty);
    drive(12.0, 20.0);
    // The first strip ends at 10 ft and the planter is at 20, so it is 10 ft behind, less than the
    // 25 needed.
    EXPECT_FALSE(drawing_planted(*planted, 5.0, 0.0));
    // 40 ft gone: the first strip is 30 ft behind, the second 20.
    drive(13.0, 40.0);
    EXPECT_EQ(drawing_planted(*planted, 5.0, 0.0), c.committed_late);
    // The second strip ends at 20 ft, 20 behind the planter at 40, so it is not due yet.
    EXPECT_FALSE(drawing_planted(*planted, 15.0, 0.0));
    EXPECT_EQ(drawing_planted(*ahead, 30.0, 0.0), c.ahead_at_once);
  }
}

TEST(PlantedBlocksTest, TheHistoryTimeIsCappedBeforeItBecomesAnInteger) {
  struct Case {
    float history_distance_ft;
    float speed_mph;
    uint32_t history_time_us;
  };
  // The time is seven times the distance divided by the speed, with the speed taken as at least
  // 0.1 ft/s so that standing still does not divide by zero. At 5 mph: 3.5 ft / 7.33 ft/s = 0.477
  // s. Anything longer than 1.5 s is cut to that. Converting an infinite or too large float to an
  // integer is undefined, so the cut has to come first.
  const std::vector<Case> cases = {
      {0.01f, 0.0f, 700'000},     // 7 x 0.01 ft at 0.1 ft/s
      {0.5f, 5.0f, 477'272},      // 7 x 0.5 ft at 7.33 ft/s
      {1.0f, 0.0f, 1'500'000},    // 70 s, capped
      {1.0e9f, 0.1f, 1'500'000},  // far beyond 32 bits
      {std::numeric_limits<float>::infinity(), 5.0f, 1'500'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.history_distance_ft) + " ft at " + std::to_string(c.speed_mph) + " mph");
    auto blocks = plain_tracker(drawing_map());
    blocks->set_history_distance_ft(c.history_distance_ft);
    SeedSample sample = drawing_sample(10.0, 0.0);
    sample.speed_mph = c.speed_mph;
    blocks->update(sample, 0);
    // One microsecond of slack covers the float arithmetic and the dropped fraction.
    EXPECT_NEAR(blocks->history_time_us(), c.history_time_us, 1u);
  }
}

TEST(PlantedBlocksTest, TheHistoryKeepsTwoSamplesAndNoneOlderThanFiveSeconds) {
  auto blocks = plain_tracker(drawing_map());
  // Set before the first sample, as the time is worked out from this distance and the sample's own
  // speed.
  blocks->set_history_distance_ft(0.01f);  // 0.7 s at 0 mph
  const double times[] = {10.0, 10.1, 10.2, 10.3, 11.5};
  std::vector<std::size_t> queued;
  for (double time_s : times) {
    SeedSample sample = drawing_sample(time_s, (time_s - 10.0) * 10.0);
    sample.speed_mph = 0.0f;
    blocks->update(sample, 0);
    queued.push_back(blocks->queued_samples());
  }
  // At 11.5 all four older samples are beyond the 0.7 s, the newest of them by 0.5 s. That one is
  // kept all the same, because a strip needs two samples, so the count falls to 2 and not to 1.
  EXPECT_EQ(queued, (std::vector<std::size_t>{1, 2, 3, 4, 2}));
  blocks->set_history_distance_ft(1.0f);
  blocks->update(drawing_sample(17.0, 70.0), 0);  // both older samples are more than 5 s old
  EXPECT_EQ(blocks->queued_samples(), 1u);
}

TEST(PlantedBlocksTest, SamplesWithinASecondOfARestartClearTheHistory) {
  auto map = drawing_map();
  auto blocks = plain_tracker(map);
  blocks->update(drawing_sample(10.0, 0.0), 0);
  // In microseconds, on the same clock as the samples: the restart is at 10.6 s, so 11.1 falls
  // within the second after it and 11.7, 1.1 s later, does not.
  blocks->set_restart_time(10'600'000);
  blocks->update(drawing_sample(11.1, 10.0), 0);  // 0.5 s after the restart
  // The sample that causes the clearing is not kept either, so the next accepted one starts from
  // nothing and draws no strip.
  EXPECT_EQ(blocks->queued_samples(), 0u);
  blocks->update(drawing_sample(11.7, 20.0), 0);
  SeedSample flagged = drawing_sample(12.7, 30.0);
  // A sample can also ask for the restart itself; it has the same effect as the restart time, and
  // the sample queued at 11.7 is lost.
  flagged.restart_pass = 1;
  blocks->update(flagged, 0);
  EXPECT_EQ(blocks->queued_samples(), 0u);
  blocks->update(drawing_sample(13.7, 40.0), 0);
  blocks->update(drawing_sample(14.7, 50.0), 0);
  // Neither the step into the restart nor the one into the flagged sample is painted. The first
  // strip afterwards runs from 40 to 50 ft, between the two samples that follow.
  EXPECT_FALSE(drawing_planted(*map, 5.0, 0.0));
  EXPECT_FALSE(drawing_planted(*map, 25.0, 0.0));
  EXPECT_TRUE(drawing_planted(*map, 45.0, 0.0));
}

TEST(PlantedBlocksTest, UnreliableAndInactiveSamplesAreIgnoredAndHighCorrectionClearsOnUnreliable) {
  struct Case {
    std::string name;
    uint8_t reliable;
    uint8_t mapping_active;
    int32_t mode;
    std::size_t queued;
  };
  // The queue already holds one sample. A count of 1 means the second was skipped and the history
  // survived; 0 means it was cleared. Clearing takes an unreliable sample and mode 1 together, as
  // the last case, also in mode 1, keeps its history.
  const std::vector<Case> cases = {
      {"unreliable", 0, 1, 0, 1},
      {"unreliable at high correction", 0, 1, 1, 0},
      {"not mapping", 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto blocks = plain_tracker(drawing_map());
    blocks->update(drawing_sample(10.0, 0.0), c.mode);
    SeedSample sample = drawing_sample(11.0, 10.0);
    sample.reliable = c.reliable;
    sample.mapping_active = c.mapping_active;
    blocks->update(sample, c.mode);
    EXPECT_EQ(blocks->queued_samples(), c.queued);
  }
}

TEST(PlantedBlocksTest, OuterRowsReachPlantedGroundFoundByTheProbe) {
  struct Case {
    std::string name;
    bool planted_ground;  // north 27..45 ft; row 0 stands at north 10
    float edge_probe_factor;
    uint8_t left_edge_closed;
    int paint_full_width;
    double north_ft;
    bool planted;
  };
  // The probe goes out by the factor times the 10 ft row width. From row 0 at north 10, a factor
  // of 1.5 reaches 25, short of the ground that begins at 27, while 3.0 reaches 40 and hits it, so
  // the strip is stretched over north 20. With paint_full_width a miss still paints half a row, up
  // to 15: 13 is covered, 17 is not.
  const std::vector<Case> cases = {
      {"the probe 15 ft out misses", true, 1.5f, 0, 0, 20.0, false},
      {"the probe 30 ft out finds it", true, 3.0f, 0, 0, 20.0, true},
      {"a closed edge is not probed", true, 3.0f, 1, 0, 20.0, false},
      {"a miss stops at the centre", false, 1.5f, 0, 0, 12.0, false},
      {"a miss with paint_full_width reaches half a row", false, 1.5f, 0, 1, 13.0, true},
      {"but no further", false, 1.5f, 0, 1, 17.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption full(opt::paint_full_width, c.paint_full_width);
    auto map = drawing_map();
    // The ground has to be in the map before the first sample, since the probe reads the same map
    // that the strips are drawn into.
    if (c.planted_ground) paint_ground(map, -10.0, 40.0, 27.0, 45.0);
    PlantedBlocks blocks(map, nullptr, 7, nullptr, true, false, false, nullptr, nullptr);
    blocks.set_edge_probe_factor(c.edge_probe_factor);
    for (int k = 0; k < 2; ++k) {
      SeedSample sample = drawing_sample(10.0 + k, 20.0 * k);
      sample.left_edge_closed = c.left_edge_closed;
      blocks.update(sample, 0);
    }
    EXPECT_EQ(drawing_planted(*map, 10.0, c.north_ft), c.planted);
    // The south side is probed as well, but no ground lies there. Even with paint_full_width the
    // last row, at north -10, reaches no further than -15.
    EXPECT_FALSE(drawing_planted(*map, 10.0, -17.0));  // nothing planted south
  }
}

TEST(PlantedBlocksTest, RowZeroAndTheLastRowFeedTheirRenderersWithTheOuterEdges) {
  TempDir folder;
  auto lines = std::make_shared<VectorMap>(folder.file("passlines.vec"));
  lines->load();
  // Both renderers write into the same vector map, so its count of active lines covers the two
  // edges together.
  auto left = std::make_shared<LineBetweenPassesRenderer>(lines);
  auto right = std::make_shared<LineBetweenPassesRenderer>(lines);
  auto map = drawing_map();
  // The ground begins 2 ft beyond row 0, and the row's outer edge at north 15 already lies on it.
  // The last row has no such ground on its side.
  paint_ground(map, -10.0, 80.0, 12.0, 30.0);
  GenericRectangle<MapPoint> dirty;
  PlantedBlocks blocks(map, nullptr, 7, &dirty, true, false, true, left, right);
  // Samples are one second apart because the renderers accept one per whole second; a faster feed
  // would leave out trail points.
  for (int k = 0; k < 5; ++k) blocks.update(drawing_sample(10.0 + k, 15.0 * k), 0);

  // Only the left edge runs along planted ground, half a row width out from row 0.
  ASSERT_EQ(lines->active().size(), 1u);
  const std::vector<MapPoint>& trail = lines->active().front().displayed;
  // Five samples give four points: the first has no predecessor and feeds nothing, so the trail
  // begins at 15 ft with the second. North 15 is row 0 at 10 plus half of the 10 ft row width.
  ASSERT_EQ(trail.size(), 4u);
  for (std::size_t k = 0; k < trail.size(); ++k) {
    const MapPoint wanted = point20(15.0 * static_cast<double>(k + 1), 15.0);
    EXPECT_LE(std::abs(static_cast<int64_t>(trail[k].x) - wanted.x), 1) << k;
    EXPECT_LE(std::abs(static_cast<int64_t>(trail[k].y) - wanted.y), 1) << k;
  }
  EXPECT_TRUE(drawing_planted(*map, 20.0, 11.0));  // the gap to the planted ground is closed
}

}  // namespace
}  // namespace veltrin::mapping
