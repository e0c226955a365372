// The per-fix path of the planting modules allocates nothing once it has
// run a few fixes, over a pass that walks many more map tiles than the
// swath distances' tile caches hold; nor does a full tile read cache on a
// miss.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/planting_fix/planting_fix_path.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "support/allocation_probe.h"
#include "support/debug_log_lines.h"

namespace planting_fix_alloc_test {
namespace {

using veltrin::mapping::MapPoint;
using veltrin::mapping::TilePoint;
using veltrin::planting::planter_model::STATE_FORWARD;

constexpr std::size_t kPlantingFixWarmUpFixes = 10;

TEST(PlantingFixAllocTest, ThePathOverTheWholePassAllocatesNothingAfterTenFixes) {
  // The debug log's queue, which the program makes before any fix, made
  // and emptied here.
  take_log_lines();
  planting_fix::PlantingFixPath path;
  for (std::size_t i = 0; i < kPlantingFixWarmUpFixes; ++i) path.run_fix(i);

  // What the path did, so that no allocation is not no work.
  std::size_t fixes_with_an_edge = 0;
  std::size_t fixes_with_a_section_off = 0;
  bool backed_up = false;
  std::size_t allocations = 0;
  for (std::size_t i = kPlantingFixWarmUpFixes; i < path.fix_count(); ++i) {
    {
      AllocationProbe probe;
      path.run_fix(i);
      allocations += probe.count();
    }
    const PlanterLocationRecord& record = path.record();
    ASSERT_EQ(record.section_count, recorded_pass::kRows);
    bool edge = false;
    bool off = false;
    for (int s = 0; s < record.section_count; ++s) {
      const SwathSectionLocation& entry = record.sections[static_cast<std::size_t>(s)];
      ASSERT_EQ(entry.processed, 1) << "fix " << i << " section " << s;
      edge = edge || entry.dte < kSwathNoEdgeFt;
      off = off || entry.plt == 0;
    }
    fixes_with_an_edge += edge ? 1 : 0;
    fixes_with_a_section_off += off ? 1 : 0;
    backed_up = backed_up || !path.model().planter().state.has(STATE_FORWARD);
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(fixes_with_an_edge, path.fix_count() / 4);
  EXPECT_GT(fixes_with_a_section_off, 0u);
  EXPECT_TRUE(backed_up);
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(count_lines_containing(lines, "Planter flip -> reverse"), 1);
  EXPECT_EQ(count_lines_containing(lines, "Planter flip -> forward"), 1);
  // The second tank seeds: every row takes meter 2.
  for (int row = 0; row < recorded_pass::kRows; ++row) EXPECT_EQ(path.autoload().state().row_meter[row], 1) << row;
}

// A map whose tile at (x, 0) holds the value x + 1 at pixel (0, 0).
std::shared_ptr<veltrin::mapping::MemoryTileMap> planting_fix_numbered_tiles(uint32_t count) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  for (uint32_t x = 0; x < count; ++x) {
    const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{x, 0});
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    buffer->segment.data[0] = static_cast<uint8_t>(x + 1);
    if (tile->end_write(buffer)) tile->merge();
  }
  return map;
}

TEST(PlantingFixAllocTest, AMissInAFullTileReadCacheAllocatesNothingAndReadsTheNewTile) {
  constexpr uint32_t kPlantingFixCacheTiles = 3;
  constexpr uint32_t kPlantingFixMapTiles = 7;
  veltrin::mapping::TileReadCache cache(kPlantingFixCacheTiles, planting_fix_numbered_tiles(kPlantingFixMapTiles));
  for (uint32_t x = 0; x < kPlantingFixCacheTiles; ++x) cache.tile_map_get_pixel(MapPoint{x * 256, 0});
  ASSERT_EQ(cache.size(), kPlantingFixCacheTiles);

  AllocationProbe probe;
  // Twice round every tile: each read after the first three is a miss.
  for (uint32_t round = 0; round < 2; ++round) {
    for (uint32_t x = 0; x < kPlantingFixMapTiles; ++x) {
      ASSERT_EQ(cache.tile_map_get_pixel(MapPoint{x * 256, 0}), x + 1) << "round " << round;
    }
  }
  EXPECT_EQ(probe.count(), 0u);
  EXPECT_EQ(cache.size(), kPlantingFixCacheTiles);
}

}  // namespace
}  // namespace planting_fix_alloc_test
