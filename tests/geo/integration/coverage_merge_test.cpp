// Two 1-bit coverage files merged into the first with the overlap into a
// third, all three reopened and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile_map_merge.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// Paints two overlapping squares into separate 1-bit tile files, merges the second into the first
// while the shared pixels go to a third file, and checks all three after reopening them. Every
// writing map is released at the end of a function or block before its path is opened again.
// Probes at chosen pixels tell the three results apart, and a full count of the third file shows
// that nothing was added outside the shared square.
constexpr uint32_t kMergeZoom = 20;
// Squares of 600 pixels across tile borders; the second starts 400 pixels
// east and south of the first, so they share a 200-pixel square.
constexpr uint32_t kMergeX = (1u << 27) + 100;
// Both powers of two are multiples of 256, so the first square starts at pixel (100, 50) of its
// tile and runs to column 699 and row 649, across three tiles each way.
constexpr uint32_t kMergeY = (1u << 26) + 50;
constexpr uint32_t kMergeSide = 600;
// The shared part runs from 400 to 599 in each direction, 600 - 400 = 200 pixels.
constexpr uint32_t kMergeShift = 400;

// Returns void because ASSERT_NE leaves the function without a value.
void merge_paint_square(const std::string& path, uint32_t x, uint32_t y) {
  std::shared_ptr<FileTileMap> map = open_file_tile_map(path, kMergeZoom, 1);
  ASSERT_NE(map, nullptr);
  auto cache = std::make_shared<TileWriteCache>(map, 4);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  rasterizer->draw_convex_polygon({{x, y}, {x + kMergeSide, y}, {x + kMergeSide, y + kMergeSide}, {x, y + kMergeSide}},
                                  1, nullptr, 0);
  rasterizer->end_batch();
  cache->flush();
}

TEST(CoverageMergeTest, MergedFilesReopenWithTheUnionAndTheOverlap) {
  TempDir dir;
  const std::string first = dir.file("first.tiles");
  const std::string second = dir.file("second.tiles");
  const std::string overlap = dir.file("overlap.tiles");
  merge_paint_square(first, kMergeX, kMergeY);
  merge_paint_square(second, kMergeX + kMergeShift, kMergeY + kMergeShift);
  {
    std::shared_ptr<FileTileMap> destination = open_file_tile_map(first, kMergeZoom, 1);
    std::shared_ptr<FileTileMap> source = open_file_tile_map(second, kMergeZoom, 1);
    // No earlier step writes this path; the merge is what fills it.
    std::shared_ptr<FileTileMap> overlap_map = open_file_tile_map(overlap, kMergeZoom, 1);
    ASSERT_NE(destination, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(overlap_map, nullptr);
    ASSERT_TRUE(merge_tile_maps(destination, source, overlap_map));
  }

  std::vector<std::unique_ptr<TileReadCache>> readers;
  // The order of this list fixes the reader indices used below: 0 is the merged file, 1 the
  // source, 2 the overlap.
  for (const std::string& path : {first, second, overlap}) {
    std::shared_ptr<FileTileMap> map = open_read_only_tile_map(path);
    ASSERT_NE(map, nullptr) << path;
    readers.push_back(std::make_unique<TileReadCache>(8, map));
  }

  struct Case {
    const char* where;
    MapPoint point;
    uint32_t merged;
    uint32_t source;
    uint32_t overlap;
  };
  // One past the second square's last column, 400 + 600 = 1000 pixels from the first square's
  // start, so far_x - 1 is still painted.
  const uint32_t far_x = kMergeX + kMergeShift + kMergeSide;
  const uint32_t far_y = kMergeY + kMergeShift + kMergeSide;
  // The probe at (+990, +10) lies in the corner that neither square covers, so a merge that filled
  // the rectangle around both would fail there.
  const std::vector<Case> cases{
      {"first only", {kMergeX + 10, kMergeY + 10}, 1, 0, 0},
      {"both", {kMergeX + kMergeShift + 10, kMergeY + kMergeShift + 10}, 1, 1, 1},
      {"last pixel of both", {kMergeX + kMergeSide - 1, kMergeY + kMergeSide - 1}, 1, 1, 1},
      {"second only", {far_x - 1, far_y - 1}, 1, 1, 0},
      {"first's row east of it, inside the second's columns", {far_x - 10, kMergeY + 10}, 0, 0, 0},
      {"outside both", {far_x + 10, far_y + 10}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(readers[0]->tile_map_get_pixel(c.point), c.merged);
    EXPECT_EQ(readers[1]->tile_map_get_pixel(c.point), c.source);
    EXPECT_EQ(readers[2]->tile_map_get_pixel(c.point), c.overlap);
  }

  // The overlap holds exactly the shared 200 x 200 square.
  uint64_t overlap_pixels = 0;
  // Scans the 1000 by 1000 pixels around both squares; 200 * 200 = 40000 of them must be set.
  for (uint32_t y = kMergeY; y < far_y; ++y) {
    for (uint32_t x = kMergeX; x < far_x; ++x) overlap_pixels += readers[2]->tile_map_get_pixel({x, y});
  }
  EXPECT_EQ(overlap_pixels, uint64_t{kMergeSide - kMergeShift} * (kMergeSide - kMergeShift));
}

}  // namespace
}  // namespace veltrin::mapping
