// Tests of the tile map merge on 1-bit maps: destination |= source, overlap
// |= destination-before & source, a failing store or a missing tile that
// costs only its own tile, a solid source tile, and a destination tile held
// by another writer.
#include "geo/tiles/tile_map_merge.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"

namespace veltrin::mapping {
namespace {

// Merges small maps whose tiles differ in a few bits and reads the results back from the first
// bytes. The merge walks the points the source lists, ORs each source tile into the destination
// and collects in the overlap map the bits the destination already had. Two helpers draw and read
// through the normal tile calls, so drawing follows the same write and merge protocol as other
// writers. A map double with switches supplies the failures and the solid tile that an ordinary
// memory map does not offer. The format is shared by the maps in these tests.
const TileMapFormat kMergeFormat = TileMapFormat::from_pixel_type(1, 20);

std::shared_ptr<MemoryTileMap> merge_map() { return std::make_shared<MemoryTileMap>(kMergeFormat); }

// Sets the first byte of the tile at point.
void merge_draw(TileMap& map, TilePoint point, uint8_t byte) {
  const auto tile = map.get_tile(point);
  const auto buffer = tile->begin_write();
  // The OR keeps bits from earlier draws on the same tile.
  buffer->segment.data[0] |= byte;
  // end_write returns true when pixels in an extra buffer still wait to be folded in. Without the
  // merge call they would not reach the tile's data.
  if (tile->end_write(buffer)) tile->merge();
}

// Reading may create a tile: on a memory map get_tile makes a blank one when there is none, so
// this can raise the tile count. The point must not be one where the map returns null.
uint8_t merge_first_byte(TileMap& map, TilePoint point) { return map.get_tile(point)->get_data()->segment.data[0]; }

// A memory map that can refuse to store one tile, have no tile at one
// point, or hand out a solid tile at one point.
class MergeMapDouble : public TileMap {
 public:
  MergeMapDouble() : TileMap(kMergeFormat), inner_(merge_map()) {}

  std::shared_ptr<Tile> get_tile(TilePoint point) override {
    // An empty optional equals no point, so a switch that was not set has no effect.
    if (point == missing) return nullptr;
    if (point == solid_one) {
      // A new object is built on each call, so anything drawn into it is lost with the caller's
      // pointer. That suits a source, which is just read.
      return std::make_shared<Tile>(Tile::BeginWriteCallback{}, point, 1, tile_bytes(1), 1);
    }
    return inner_->get_tile(point);
  }
  std::shared_ptr<TileSource> clone() override { return nullptr; }
  bool write_tile(const std::shared_ptr<Tile>& tile) override {
    // The point is recorded before the answer is decided, so refused attempts count too.
    stored.push_back(tile->point());
    return tile->point() != refused;
  }
  void list_tiles(std::vector<TilePoint>& points) override {
    inner_->list_tiles(points);
    // The inner map has no tile at this point, so it is added here; otherwise a merge that walks
    // the list would pass it by.
    if (solid_one) points.push_back(*solid_one);
  }
  TileExtents extents() override { return inner_->extents(); }
  void include_point(TilePoint point) override { inner_->include_point(point); }
  uint32_t tile_count() override { return inner_->tile_count(); }
  uint32_t data_tile_count() override { return inner_->data_tile_count(); }

  std::optional<TilePoint> refused;
  std::optional<TilePoint> missing;
  std::optional<TilePoint> solid_one;
  std::vector<TilePoint> stored;

 private:
  std::shared_ptr<MemoryTileMap> inner_;
};

TEST(TileMapMergeTest, DestinationGetsTheUnionAndOverlapTheIntersection) {
  const TilePoint point{10, 20};
  auto source = merge_map();
  auto destination = merge_map();
  auto overlap = merge_map();
  merge_draw(*source, point, 0b0011);       // A
  merge_draw(*destination, point, 0b0110);  // B
  merge_draw(*overlap, point, 0b1000);      // C
  // A | B is 0011 | 0110 = 0111. The common bits are 0010, and the overlap keeps what it had: 1000
  // | 0010 = 1010.
  EXPECT_TRUE(merge_tile_maps(destination, source, overlap));
  EXPECT_EQ(merge_first_byte(*destination, point), 0b0111);
  EXPECT_EQ(merge_first_byte(*overlap, point), 0b1010);
  EXPECT_EQ(merge_first_byte(*source, point), 0b0011);
}

TEST(TileMapMergeTest, AnEmptySourceChangesNothing) {
  auto destination = merge_map();
  auto overlap = merge_map();
  EXPECT_TRUE(merge_tile_maps(destination, merge_map(), overlap));
  // Zero tiles on both sides shows that merging nothing does not create blank tiles either.
  EXPECT_EQ(destination->tile_count(), 0u);
  EXPECT_EQ(overlap->tile_count(), 0u);
}

TEST(TileMapMergeTest, WithoutAnOverlapMapOnlyTheDestinationChanges) {
  auto source = merge_map();
  auto destination = merge_map();
  merge_draw(*source, TilePoint{1, 1}, 0x81);
  merge_draw(*destination, TilePoint{1, 1}, 0x01);
  // A null overlap map is allowed and means that common bits are not collected, here 0x01.
  EXPECT_TRUE(merge_tile_maps(destination, source, nullptr));
  EXPECT_EQ(merge_first_byte(*destination, TilePoint{1, 1}), 0x81);
  EXPECT_EQ(merge_first_byte(*source, TilePoint{1, 1}), 0x81);
}

TEST(TileMapMergeTest, AFailedStoreOrAMissingTileCostsOnlyThatTile) {
  struct Case {
    const char* name;
    bool refuse_in_destination;
    bool missing_in_overlap;
  };
  const Case cases[] = {{"refused store", true, false}, {"missing overlap tile", false, true}};
  const TilePoint bad{2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = merge_map();
    for (uint32_t x = 1; x <= 3; ++x) merge_draw(*source, TilePoint{x, 2}, 0x0F);
    auto destination = std::make_shared<MergeMapDouble>();
    auto overlap = std::make_shared<MergeMapDouble>();
    if (c.refuse_in_destination) destination->refused = bad;
    if (c.missing_in_overlap) overlap->missing = bad;
    // One bad tile makes the whole result false, but the loop goes on: the tiles before and after
    // it in x must still arrive.
    EXPECT_FALSE(merge_tile_maps(destination, source, overlap));
    for (const TilePoint good : {TilePoint{1, 2}, TilePoint{3, 2}}) {
      EXPECT_EQ(merge_first_byte(*destination, good), 0x0F);
    }
    // With a refused store, all three tiles were offered to both maps, so the refusal does not
    // hold back the overlap's store. With a missing overlap tile, that point is dropped before
    // either store, which leaves two each.
    EXPECT_EQ(destination->stored.size(), c.refuse_in_destination ? 3u : 2u);
    EXPECT_EQ(overlap->stored.size(), c.refuse_in_destination ? 3u : 2u);
  }
}

TEST(TileMapMergeTest, ASolidSourceTileMergesAsAllSet) {
  auto source = std::make_shared<MergeMapDouble>();
  source->solid_one = TilePoint{5, 5};
  auto destination = merge_map();
  auto overlap = merge_map();
  // The source has the value 1 and no bytes, which stands for 0xFF in each byte. The destination's
  // 0x10 is thus wholly common and comes back as the overlap.
  merge_draw(*destination, TilePoint{5, 5}, 0x10);
  EXPECT_TRUE(merge_tile_maps(destination, source, overlap));
  const auto merged = destination->get_tile(TilePoint{5, 5})->get_data();
  uint32_t value = 0;
  // The destination tile had real bytes before the merge, so this also shows that each of its
  // pixels is now set.
  EXPECT_TRUE(merged->is_solid(value));
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(merge_first_byte(*overlap, TilePoint{5, 5}), 0x10);
}

TEST(TileMapMergeTest, OverlapIsFoundWhileAnotherWriterHoldsTheDestinationTile) {
  const TilePoint point{7, 7};
  auto source = merge_map();
  auto destination = merge_map();
  auto overlap = merge_map();
  merge_draw(*source, point, 0b0101);
  merge_draw(*destination, point, 0b0100);  // planted before
  const auto tile = destination->get_tile(point);
  // The first writer gets the tile's own data, so the merge below has to draw into an extra buffer
  // that waits until this one is given back.
  const auto held = tile->begin_write();  // another writer draws meanwhile
  held->segment.data[1] = 0x22;

  EXPECT_TRUE(merge_tile_maps(destination, source, overlap));
  // The overlap must come from the pixels already in the tile, 0100 & 0101 = 0100. The extra
  // buffer starts blank, and comparing with it alone would find nothing in common.
  EXPECT_EQ(merge_first_byte(*overlap, point), 0b0100);  // planted twice

  // True because the map merge's buffer is still waiting. The merge that follows folds it in: 0100
  // | 0101 = 0101, and the 0x22 drawn meanwhile survives.
  EXPECT_TRUE(tile->end_write(held));
  EXPECT_TRUE(tile->merge());
  EXPECT_EQ(merge_first_byte(*destination, point), 0b0101);
  EXPECT_EQ(tile->get_data()->segment.data[1], 0x22);
}

}  // namespace
}  // namespace veltrin::mapping
