// Tests of tile pixels: fill and the solid test at every depth, and the OR
// merge with and without an overlap, from bytes and from a solid source.
#include "geo/tiles/tile_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace veltrin::mapping {
namespace {

// Checks pixel buffers by writing known bytes, running one operation and reading whole 32-bit
// words back. A tile is either a segment of bytes or a solid value with a length and no bytes, and
// fill, is_solid and merge must agree on what a value looks like at each depth. The merge ORs a
// source into its target and also ORs into the overlap the bits both already had, so the overlap
// depends on the target's state before the merge.
TileData tile_data_blank(uint32_t bits) { return TileData(make_segment(tile_bytes(bits)), bits); }

uint32_t tile_data_word(const TileData& data, uint32_t index) {
  uint32_t word;
  // Copying the bytes avoids reading the buffer through a pointer of another type. The index
  // counts 4-byte words.
  std::memcpy(&word, data.segment.data + index * 4, 4);
  return word;
}

TEST(TileDataTest, FillAndSolidAtEveryDepth) {
  struct Case {
    uint32_t bits;
    uint32_t value;
    uint32_t word;   // every 32-bit word after fill
    uint32_t found;  // what is_solid reports
  };
  // Values are cut to the depth before they are repeated. At 1 bit the lowest bit decides, so 6
  // (binary 110) fills with zeros and 3 (binary 011) with ones; at 8 bits 0x1A5 becomes 0xA5.
  const Case cases[] = {
      {1, 1, 0xFFFFFFFFu, 1},
      {1, 6, 0, 0},
      {1, 3, 0xFFFFFFFFu, 1},
      {8, 7, 0x07070707u, 7},
      {8, 0x1A5, 0xA5A5A5A5u, 0xA5},
      {16, 0x12345, 0x23452345u, 0x2345},
      {32, 0xDEADBEEFu, 0xDEADBEEFu, 0xDEADBEEFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, value " << c.value);
    TileData data = tile_data_blank(c.bits);
    ASSERT_EQ(data.segment.length, c.bits * 8192u);
    data.fill(c.value);
    EXPECT_EQ(tile_data_word(data, 0), c.word);
    // The last word shows that the fill reaches the end of the segment.
    EXPECT_EQ(tile_data_word(data, data.segment.length / 4 - 1), c.word);
    uint32_t found = 12345;
    ASSERT_TRUE(data.is_solid(found));
    EXPECT_EQ(found, c.found);

    data.segment.data[data.segment.length - 1] ^= 0x10;  // one pixel differs at the very end
    found = 12345;
    EXPECT_FALSE(data.is_solid(found));
    // A failed test must leave the output untouched, which is why it was set to 12345 before the
    // call.
    EXPECT_EQ(found, 12345u);
  }
}

TEST(TileDataTest, OneBitSolidTestStopsAtAMixedFirstWord) {
  TileData data = tile_data_blank(1);
  // The first word is neither all zeros nor all ones, so the 1-bit test can answer no without
  // looking further.
  data.segment.data[0] = 0x01;
  uint32_t found = 99;
  EXPECT_FALSE(data.is_solid(found));
  EXPECT_EQ(found, 99u);

  // This constructor stores a value and a length but no bytes: the data pointer is null although
  // the length is 65536. is_solid must answer from the value, since there is nothing to scan.
  const TileData solid(5, tile_bytes(8), 8);
  EXPECT_TRUE(solid.is_solid(found));
  EXPECT_EQ(found, 5u);
  EXPECT_EQ(solid.segment.data, nullptr);
  EXPECT_EQ(solid.segment.length, 65536u);
}

TEST(TileDataTest, MergeOrsAndCollectsTheOverlap) {
  TileData a = tile_data_blank(1);
  TileData b = tile_data_blank(1);
  TileData overlap = tile_data_blank(1);
  a.segment.data[0] = 0x03;     // bits 0 and 1
  b.segment.data[0] = 0x02;     // bit 1
  a.segment.data[8191] = 0x80;  // last pixel, only in the source
  // The overlap has to be taken before the target changes: 0x02 & 0x03 gives 0x02, and the last
  // byte gives 0x00. If the OR ran first, 0x80 would wrongly count as common.
  b.merge(a, &overlap);
  EXPECT_EQ(b.segment.data[0], 0x03);
  EXPECT_EQ(b.segment.data[8191], 0x80);
  EXPECT_EQ(overlap.segment.data[0], 0x02);
  EXPECT_EQ(overlap.segment.data[8191], 0x00);
  EXPECT_EQ(a.segment.data[0], 0x03);  // source untouched
}

TEST(TileDataTest, MergeUsesTheCommonLengthBytewiseAtTheTail) {
  auto tile_data_of = [](std::vector<uint8_t> bytes) {
    Segment segment = make_segment(static_cast<uint32_t>(bytes.size()));
    std::memcpy(segment.data, bytes.data(), bytes.size());
    return TileData(segment, 8);
  };
  TileData target = tile_data_of({0, 0, 0, 0, 0, 0, 0});  // 7 bytes
  TileData source = tile_data_of({1, 2, 3, 4, 5, 6, 7, 8, 9});
  // The shortest of 7, 9 and 6 bytes sets the range. Six is one whole word plus two bytes, so
  // bytes 4 and 5 test the tail, and byte 6 of the target stays 0 although the source holds 7
  // there.
  TileData overlap = tile_data_of({0, 0, 0, 0, 0, 0});  // 6 bytes: the limit
  target.segment.data[5] = 0x0F;
  target.merge(source, &overlap);
  EXPECT_EQ(std::vector<uint8_t>(target.segment.data, target.segment.data + 7),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 0x0F, 0}));
  // Byte 5 had 0x0F in the target and 6 in the source, so the common bits are 0x06.
  EXPECT_EQ(overlap.segment.data[5], 0x06);
}

TEST(TileDataTest, SolidSourceMergesAsItsFillPattern) {
  struct Case {
    uint32_t bits;
    uint32_t value;
    uint32_t word;
  };
  // The value is cut to the depth just as fill does it: 2 at 1 bit has a zero lowest bit and
  // merges as nothing.
  const Case cases[] = {{1, 1, 0xFFFFFFFFu},
                        {1, 2, 0},
                        {8, 0x42, 0x42424242u},
                        {16, 0x8001, 0x80018001u},
                        {32, 0x01020304u, 0x01020304u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits");
    TileData target = tile_data_blank(c.bits);
    TileData overlap = tile_data_blank(c.bits);
    // Byte 4 is the low byte of word 1 on a little-endian machine. With 0x42424242 the target word
    // becomes 0x424242F2 and the overlap word 0x00000040.
    target.segment.data[4] = 0xF0;
    const TileData solid(c.value, tile_bytes(c.bits), c.bits);
    target.merge(solid, &overlap);
    EXPECT_EQ(tile_data_word(target, 0), c.word);
    EXPECT_EQ(tile_data_word(target, 1), c.word | 0xF0u);
    EXPECT_EQ(tile_data_word(overlap, 1), c.word & 0xF0u);
    EXPECT_EQ(tile_data_word(target, target.segment.length / 4 - 1), c.word);
  }
}

}  // namespace
}  // namespace veltrin::mapping
