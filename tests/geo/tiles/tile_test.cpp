// Tests of a shared tile: the solid-to-bytes step on the first writer,
// extra write buffers and their merge, the copy taken for storing, and two
// threads drawing into one tile.
#include "geo/tiles/tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace veltrin::mapping {
namespace {

// Follows the pixels of one tile through its write protocol. begin_write hands the first writer
// the tile's own data and marks it busy; a writer that comes meanwhile gets a separate blank
// buffer. end_write gives a buffer back and tells whether a merge is due, and merge folds the
// waiting buffers into the data once nobody holds it. copy_data uses the same busy mark to take a
// stable copy, reduced to a solid value where the pixels are uniform. The tests fix the order of
// these calls by hand, and the last one leaves it to two threads.
std::shared_ptr<Tile> tile_blank(uint32_t bits) {
  return std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{3, 4}, make_segment(tile_bytes(bits)), bits);
}

// For data with real bytes: a solid tile has a length but a null pointer.
bool tile_bytes_all(const TileData& data, uint8_t value) {
  return std::all_of(data.segment.data, data.segment.data + data.segment.length,
                     [value](uint8_t byte) { return byte == value; });
}

TEST(TileTest, FirstWriterOfASolidTileGetsFilledBytesAndReadersKeepTheSolidObject) {
  int callbacks = 0;
  Tile tile(
      [&callbacks](Tile& called) {
        // A call with the wrong point adds 100, so a total of 1 proves a single call with the
        // right tile.
        callbacks += called.point() == TilePoint{1, 2} ? 1 : 100;
      },
      TilePoint{1, 2}, 1, tile_bytes(1), 1);
  const std::shared_ptr<TileData> reader = tile.get_data();
  ASSERT_TRUE(reader->solid);

  // The bytes go into a new data object instead of the old one, so a reader that took the solid
  // object earlier does not see it change under its hands.
  const std::shared_ptr<TileData> written = tile.begin_write();
  EXPECT_EQ(callbacks, 1);
  ASSERT_NE(written->segment.data, nullptr);
  EXPECT_EQ(written->segment.length, 8192u);
  // The solid value 1 must be spread over the new bytes before the writer sees them, or its
  // drawing would start from a blank tile.
  EXPECT_TRUE(tile_bytes_all(*written, 0xFF));
  EXPECT_TRUE(written->busy);
  EXPECT_FALSE(written->solid);
  EXPECT_EQ(tile.get_data(), written);

  // The object a reader took before is a different one and still solid 1.
  EXPECT_NE(reader, written);
  EXPECT_TRUE(reader->solid);
  EXPECT_EQ(reader->value, 1u);
  EXPECT_EQ(reader->segment.data, nullptr);
}

TEST(TileTest, ASecondWriterGetsABufferThatMergesAfterTheFirstEnds) {
  auto tile = tile_blank(1);
  int changes = 0;
  tile->set_changed_callback([&changes] { ++changes; });
  const auto first = tile->begin_write();
  const auto second = tile->begin_write();
  ASSERT_NE(first, second);
  // The extra buffer starts blank, so ORing it in later adds just what its writer drew.
  EXPECT_TRUE(tile_bytes_all(*second, 0));
  first->segment.data[0] = 0x01;
  second->segment.data[0] = 0x02;
  second->segment.data[100] = 0x40;

  EXPECT_TRUE(tile->end_write(second));
  // False means the merge could not run now, and the changed callback stays silent. The duty
  // passes to the writer that still holds the data, whose end_write then returns true.
  EXPECT_FALSE(tile->merge());  // the first writer still holds the data
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(tile->end_write(first));  // the merge is still due
  EXPECT_TRUE(tile->merge());
  EXPECT_EQ(changes, 1);
  const auto data = tile->get_data();
  // The merge writes into the existing data object, 0x01 | 0x02 = 0x03, and does not swap in
  // another.
  EXPECT_EQ(data, first);
  EXPECT_FALSE(data->busy);
  EXPECT_EQ(data->segment.data[0], 0x03);
  EXPECT_EQ(data->segment.data[100], 0x40);

  EXPECT_TRUE(tile->merge());  // nothing pending: no further pass
  EXPECT_EQ(changes, 1);
}

TEST(TileTest, GivenBackBuffersAreReusedAndOnlyTheDataNeedsNoMerge) {
  auto tile = tile_blank(8);
  const auto data = tile->begin_write();
  // False is the answer when nothing waits. Calling merge anyway is harmless: it returns true, as
  // it does with no work to do.
  EXPECT_FALSE(tile->end_write(data));  // the data itself: nothing to merge
  EXPECT_TRUE(tile->merge());

  const auto held = tile->begin_write();
  const auto extra = tile->begin_write();
  EXPECT_TRUE(tile->end_write(extra));
  const auto again = tile->begin_write();  // the given-back buffer, before a merge took it
  // The reused buffer may still hold pixels waiting to be merged, and it is marked busy again so
  // that no merge takes it from its new writer.
  EXPECT_EQ(again, extra);
  EXPECT_TRUE(again->busy);
  tile->end_write(again);
  tile->end_write(held);
  EXPECT_TRUE(tile->merge());
}

TEST(TileTest, CopyDataIsRefusedWhileAWriterHoldsThePixels) {
  auto tile = tile_blank(1);
  const auto writer = tile->begin_write();
  // One set bit makes the tile non-uniform, so the later copy has to carry bytes instead of
  // becoming solid.
  writer->segment.data[5] = 0x20;
  // Null means a writer is active, and a copy taken now could catch a half-drawn tile. Callers
  // must be ready to try again later.
  EXPECT_EQ(tile->copy_data(), nullptr);
  tile->end_write(writer);

  const auto copy = tile->copy_data();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tile->get_data());
  EXPECT_NE(copy->segment.data, writer->segment.data);
  EXPECT_EQ(std::memcmp(copy->segment.data, writer->segment.data, 8192), 0);
  EXPECT_FALSE(copy->busy);
  EXPECT_FALSE(tile->get_data()->busy);  // the copier's mark is gone
}

TEST(TileTest, CopyDataOfASolidTileIsSolidAndKeepsTheFileOffset) {
  Tile tile(Tile::BeginWriteCallback{}, TilePoint{0, 0}, 7, tile_bytes(8), 8);
  // The offset is set on the data by hand, to show that the copy carries it even though a solid
  // tile has no bytes.
  tile.get_data()->segment.offset = 65536;
  const auto copy = tile.copy_data();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->solid);
  EXPECT_EQ(copy->value, 7u);
  EXPECT_EQ(copy->segment.offset, 65536u);
  EXPECT_NE(copy, tile.get_data());
}

TEST(TileTest, CopyDataOfUniformPixelsIsASolidTileOfTheirValueAtTheFileOffset) {
  struct Case {
    uint32_t bits;
    uint32_t value;
  };
  // The values all fit their depth, so each must come back unchanged. The second case is the blank
  // tile, which counts as solid 0.
  for (const Case c : {Case{1, 1}, Case{1, 0}, Case{8, 200}, Case{16, 0x1234}, Case{32, 0x89ABCDEF}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, value " << c.value);
    Tile tile(Tile::BeginWriteCallback{}, TilePoint{0, 0}, make_segment(tile_bytes(c.bits)), c.bits);
    tile.get_data()->fill(c.value);
    tile.get_data()->segment.offset = 3 * 65536;
    const auto copy = tile.copy_data();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->solid);
    EXPECT_EQ(copy->value, c.value);
    EXPECT_EQ(copy->segment.offset, 3u * 65536);
    // The length stays that of the full tile, although the solid value stands in for the pixels.
    EXPECT_EQ(copy->segment.length, tile_bytes(c.bits));
  }
}

TEST(TileTest, CopyDataRunsTheMergeAWriterCouldNotFinish) {
  auto tile = tile_blank(1);
  const auto first = tile->begin_write();
  const auto second = tile->begin_write();
  second->segment.data[1] = 0x04;
  tile->end_write(second);
  EXPECT_FALSE(tile->merge());
  tile->end_write(first);  // its caller has not merged yet

  // The second buffer is still waiting here. copy_data copies the data as it stands and then runs
  // the due merge itself, so 0x04 is in the tile afterwards but not in the copy.
  const auto copy = tile->copy_data();
  ASSERT_NE(copy, nullptr);
  // Taken before the merge: the tile still white.
  EXPECT_TRUE(copy->solid);
  EXPECT_EQ(copy->value, 0u);
  EXPECT_EQ(tile->get_data()->segment.data[1], 0x04);
  // Nothing is left to merge, since copy_data already did it.
  EXPECT_TRUE(tile->merge());
}

TEST(TileTest, TwoThreadsDrawingDisjointPixelsEndWithTheirUnion) {
  auto tile = tile_blank(1);
  constexpr int kTileRounds = 2000;
  auto draw = [&tile](uint32_t first_byte) {
    for (int round = 0; round < kTileRounds; ++round) {
      const auto buffer = tile->begin_write();
      // One thread gets even bytes and the other odd ones. With 2000 rounds the index does not
      // wrap at 4096, so each round has a byte of its own: round 9 of the even thread sets bit 1
      // of byte 18.
      const uint32_t at = first_byte + 2 * static_cast<uint32_t>(round % 4096);
      buffer->segment.data[at] |= static_cast<uint8_t>(1u << (round % 8));
      // A false result from merge can be ignored, because the writer that blocked it is told by
      // its own end_write to merge.
      if (tile->end_write(buffer)) tile->merge();
    }
  };
  std::thread even(draw, 0u);
  std::thread odd(draw, 1u);
  even.join();
  odd.join();
  // Both threads have ended, so no buffer is busy and this call must succeed, whoever did the last
  // merge.
  EXPECT_TRUE(tile->merge());

  // The expected tile is built by the same formula in one thread. A buffer lost between end_write
  // and merge would show as a missing bit.
  std::vector<uint8_t> expected(8192, 0);
  for (uint32_t first_byte : {0u, 1u}) {
    for (int round = 0; round < kTileRounds; ++round) {
      expected[first_byte + 2 * static_cast<uint32_t>(round % 4096)] |= static_cast<uint8_t>(1u << (round % 8));
    }
  }
  const auto data = tile->get_data();
  EXPECT_EQ(std::vector<uint8_t>(data->segment.data, data->segment.data + 8192), expected);
  EXPECT_FALSE(data->busy);
}

}  // namespace
}  // namespace veltrin::mapping
