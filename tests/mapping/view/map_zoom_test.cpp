// The zoom ladder, the standard zoom by implement width and the area zoom
// to all shows.
#include "mapping/view/map_zoom.h"

#include <gtest/gtest.h>

#include <memory>

#include "geo/tiles/memory_tile_map.h"

namespace veltrin::mapping {
namespace {

// Checks the feet-per-pixel arithmetic and the choice of the zoom-to-all area by calling the
// functions directly with known values. A larger feet-per-pixel value shows more ground, so step 1
// zooms in and -1 zooms out. Areas are in pixels at zoom 20, 256 to a tile, with the max corner
// one past the last tile. The tile maps are built in memory from two corner tiles, since the tests
// use only their extent.
struct StepCase {
  float from;
  int32_t step;
  float expected;
};

// The ladder is 0.25, 0.5, 1.25, 2.5, 5, 10, 20, and its ends hold. A value between rungs is not
// snapped to one: 3.0 goes out to 6.0, not 5.0, and step 0 leaves it at 3.0.
TEST(MapZoomTest, StepsRunFromAQuarterToTwentyFeetPerPixel) {
  const StepCase cases[] = {
      {1.25f, 1, 0.5f},  {0.5f, 1, 0.25f},  {0.25f, 1, 0.25f},  {0.5f, -1, 1.25f},  {1.25f, -1, 2.5f},
      {2.5f, -1, 5.0f},  {5.0f, -1, 10.0f}, {10.0f, -1, 20.0f}, {20.0f, -1, 20.0f}, {20.0f, 1, 10.0f},
      {0.25f, -1, 0.5f}, {1.0f, 1, 0.5f},   {3.0f, -1, 6.0f},   {3.0f, 0, 3.0f},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(zoomed_feet_per_pixel(c.from, c.step), c.expected) << c.from << " step " << c.step;
  }
  // From 1.25 the ladder ends at both sides.
  float feet = 1.25f;
  for (int i = 0; i < 10; ++i) feet = zoomed_feet_per_pixel(feet, 1);
  EXPECT_EQ(feet, 0.25f);
  for (int i = 0; i < 10; ++i) feet = zoomed_feet_per_pixel(feet, -1);
  EXPECT_EQ(feet, 20.0f);
}

struct StandardCase {
  float scale_adjust;
  float width_ft;
  float expected;
};

TEST(MapZoomTest, StandardZoomFollowsTheImplementWidth) {
  const StandardCase cases[] = {
      {2.0f, 15.0f, 1.25f},  {1.0f, 30.0f, 1.25f},  {1.0f, 0.0f, 1.25f}, {1.0f, 10.0f, 0.25f},
      {1.0f, 10.5f, 0.625f}, {1.0f, 20.0f, 0.625f}, {4.0f, 5.0f, 1.0f},  {1.0f, -3.0f, 1.25f},
  };
  for (const StandardCase& c : cases) {
    EXPECT_EQ(standard_feet_per_pixel(c.scale_adjust, c.width_ft), c.expected) << c.width_ft << " x" << c.scale_adjust;
  }
}

std::shared_ptr<MemoryTileMap> map_with_tiles(uint32_t zoom, TilePoint first, TilePoint last) {
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, zoom));
  map->include_point(first);
  map->include_point(last);
  return map;
}

TEST(MapZoomTest, ZoomAllTakesPlantableThenPrescriptionThenPlanted) {
  const auto plantable = map_with_tiles(20, {1000, 2000}, {1003, 2001});
  const auto prescription = map_with_tiles(18, {250, 500}, {251, 501});
  // This tile lies outside the plantable tiles, so joining the maps instead of choosing one would
  // move the min corner to 990 * 256.
  const auto planted = map_with_tiles(20, {990, 1990}, {990, 1990});
  const auto empty = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20));

  std::optional<ZoomAllArea> area = zoom_all_area(plantable.get(), prescription.get(), planted.get());
  ASSERT_TRUE(area);
  EXPECT_STREQ(area->source, "Plantable");
  EXPECT_EQ(area->rect.min, (MapPoint{1000 * 256, 2000 * 256}));
  EXPECT_EQ(area->rect.max, (MapPoint{1004 * 256, 2002 * 256}));
  EXPECT_FALSE(area->too_large);

  // The prescription's tiles at zoom 18 are four times coarser: its last
  // tile covers zoom-20 tiles 1004 to 1007, all of them shown.
  area = zoom_all_area(empty.get(), prescription.get(), empty.get());
  ASSERT_TRUE(area);
  EXPECT_STREQ(area->source, "VR");
  EXPECT_EQ(area->rect.min, (MapPoint{1000 * 256, 2000 * 256}));
  EXPECT_EQ(area->rect.max, (MapPoint{1008 * 256, 2008 * 256}));

  area = zoom_all_area(nullptr, nullptr, planted.get());
  ASSERT_TRUE(area);
  EXPECT_STREQ(area->source, "Planted");
  EXPECT_EQ(area->rect.max, (MapPoint{991 * 256, 1991 * 256}));

  // A prescription without a planted map gives no area.
  EXPECT_FALSE(zoom_all_area(nullptr, prescription.get(), nullptr));
  EXPECT_FALSE(zoom_all_area(empty.get(), nullptr, empty.get()));
}

TEST(MapZoomTest, ZoomAllCutsAnAreaTooLargeToTheLimitFromItsMinCorner) {
  // 300 by 20 tiles: 76,800 by 5,120 pixels.
  const auto plantable = map_with_tiles(20, {1000, 2000}, {1299, 2019});
  const std::optional<ZoomAllArea> area = zoom_all_area(plantable.get(), nullptr, nullptr);
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->too_large);
  EXPECT_EQ(area->rect.max.x - area->rect.min.x, 76'800u);
  EXPECT_EQ(area->shown.min, area->rect.min);
  // The limit is applied to both axes: y grows from 5,120 to 60,000 pixels although only x was too
  // large.
  EXPECT_EQ(area->shown.max, area->rect.min.moved_by(60'000, 60'000));

  // 234 tiles * 256 = 59,904, the last whole number of tiles under 60,000; 235 would make 60,160.
  const auto at_limit = map_with_tiles(20, {0, 0}, {233, 233});  // 59,904 pixels
  EXPECT_FALSE(zoom_all_area(at_limit.get(), nullptr, nullptr)->too_large);
}

}  // namespace
}  // namespace veltrin::mapping
