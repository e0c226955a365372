// The slot index of crowded tile tables: it answers every look-up as the
// probe does, at every fill of the table and after entries were freed, and
// so does an index brought up to date change by change.
#include "geo/storage/slot_index.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(SlotIndexTest, AnIndexBroughtUpToDateAnswersAsTheProbeAfterEveryChange) {
  // Tiles stored and freed (by backward shift) one by one in a table that
  // fills past three quarters; after each change the index learns only the
  // slots that changed.
  std::mt19937 random(977);
  std::uniform_int_distribution<uint32_t> column(0, 30000);
  std::uniform_int_distribution<uint32_t> row(0, 40);
  std::vector<uint8_t> header = blank_tile_file_header(1);
  tile_file::SlotIndex index;
  index.build(header.data());
  std::vector<TilePoint> tiles;
  for (int change = 0; change < 6000; ++change) {
    const std::vector<uint8_t> before = header;
    if (!tiles.empty() && (tiles.size() > 5000 || change % 5 == 4)) {
      const TilePoint gone = tiles[random() % tiles.size()];
      ChangeTrackedBase tracker(header.data(), tile_file::header_v12::kSize);
      tile_file::free_slot(tracker, static_cast<uint32_t>(find_slot(header.data(), gone.x, gone.y)));
      std::erase(tiles, gone);
    } else {
      const TilePoint tile{column(random), row(random)};
      const int32_t slot = find_slot(header.data(), tile.x, tile.y);
      if (slot < 0 || tile_file::read_slot(header.data(), static_cast<uint32_t>(slot)).used) continue;
      put_tile_entry(header, tile.x, tile.y, true, 1);
      tiles.push_back(tile);
    }
    std::vector<uint32_t> changed;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      const size_t at = tile_file::slot_offset(slot);
      if (!std::equal(header.begin() + at, header.begin() + at + tile_file::kSlotBytes, before.begin() + at)) {
        changed.push_back(slot);
      }
    }
    index.update(header.data(), changed);
    for (int i = 0; i < 8; ++i) {
      const TilePoint asked = i % 2 == 0 && !tiles.empty() ? tiles[random() % tiles.size()]
                                                          : TilePoint{column(random), row(random)};
      ASSERT_EQ(index.find(asked.x, asked.y), find_slot(header.data(), asked.x, asked.y))
          << "change " << change << ": " << asked.x << "," << asked.y;
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
