// The slot index of crowded tile tables: it answers every look-up as the
// probe does, at every fill of the table and after entries were freed.
#include "geo/storage/slot_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geo/storage/change_tracked.h"
#include "geo/storage/tile_file_header.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

using tile_file::find_slot;
using tile_file::kSlotCount;

TEST(SlotIndexTest, AnswersAsTheProbeAtEveryFill) {
  struct Case {
    uint32_t stored;
    uint32_t freed;  // of the stored, the first ones, by backward shift
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2000, 0}, {4087, 0}, {5000, 300}, {5448, 0}, {5449, 0}, {5449, 1}};
  std::mt19937 random(131);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " stored, " << c.freed << " freed");
    std::vector<uint8_t> header = blank_tile_file_header(1);
    std::vector<TilePoint> tiles;
    // Clustered columns crowd some home slots more than others.
    std::uniform_int_distribution<uint32_t> column(0, 40000);
    std::uniform_int_distribution<uint32_t> row(0, 60);
    while (tiles.size() < c.stored) {
      const TilePoint tile{column(random), row(random)};
      const int32_t slot = find_slot(header.data(), tile.x, tile.y);
      if (slot < 0 || tile_file::read_slot(header.data(), static_cast<uint32_t>(slot)).used) continue;
      put_tile_entry(header, tile.x, tile.y, true, 1);
      tiles.push_back(tile);
    }
    for (uint32_t i = 0; i < c.freed; ++i) {
      ChangeTrackedBase tracker(header.data(), tile_file::header_v12::kSize);
      tile_file::free_slot(tracker, static_cast<uint32_t>(find_slot(header.data(), tiles[i].x, tiles[i].y)));
    }
    tile_file::SlotIndex index;
    index.build(header.data());
    std::vector<TilePoint> asked = tiles;
    for (int i = 0; i < 1500; ++i) asked.push_back(TilePoint{column(random), row(random)});
    asked.insert(asked.end(), {{1u << 23, 0}, {0, 1u << 23}, {(1u << 23) - 1, (1u << 23) - 1}});
    for (const TilePoint& tile : asked) {
      ASSERT_EQ(index.find(tile.x, tile.y), find_slot(header.data(), tile.x, tile.y)) << tile.x << "," << tile.y;
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
