// The sub-block packer and the row-bus block packer: where each block is
// addressed, which image bytes a sub-block or block carries, and that
// nothing is read or written out of bounds.
#include "comm/firmware/block_packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "util/crc16.h"

namespace {

// Every byte holds the low byte of its address plus its 256-byte page.
std::vector<uint8_t> packer_image(std::size_t size) {
  std::vector<uint8_t> image(size);
  for (std::size_t a = 0; a < size; ++a) image[a] = static_cast<uint8_t>(a + (a >> 8));
  return image;
}

TEST(BlockPacker, AddressesTheBlockByItsWordAddress) {
  struct Case {
    int block;
    std::array<uint8_t, 3> address;
  };
  const std::vector<uint8_t> image = packer_image(0x2B000);
  const Case cases[] = {{64, {0x00, 0x20, 0x00}}, {65, {0x80, 0x20, 0x00}}, {687, {0x80, 0x57, 0x01}}, {0, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    std::array<uint8_t, Comm::kFirmwareSubBlockPacketBytes> out{};
    ASSERT_TRUE(Comm::pack_firmware_sub_block(image, c.block, 2, out));
    EXPECT_EQ((std::array<uint8_t, 3>{out[0], out[1], out[2]}), c.address);
    EXPECT_EQ(out[3], 2);
  }
}

TEST(BlockPacker, CarriesTheSubBlockLessEveryFourthByte) {
  const std::vector<uint8_t> image = packer_image(0x2B000);
  std::array<uint8_t, Comm::kFirmwareSubBlockPacketBytes> out{};
  ASSERT_TRUE(Comm::pack_firmware_sub_block(image, 687, 3, out));
  std::vector<uint8_t> expected;
  const std::size_t first = 687 * 256 + 3 * 64;
  for (std::size_t j = 0; j < 64; ++j) {
    if (j % 4 != 3) expected.push_back(image[first + j]);
  }
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.end()), expected);
  EXPECT_EQ(out[4], image[first]);
  EXPECT_EQ(out[7], image[first + 4]);
  EXPECT_EQ(out.back(), image[first + 62]);
}

TEST(BlockPacker, RefusesWhatLiesOutOfBoundsAndWritesNothing) {
  struct Case {
    const char* name;
    std::size_t image_size;
    int block;
    int sub_block;
    std::size_t out_size;
  };
  const Case cases[] = {
      {"sub-block past the image", 0x2AFF0, 687, 3, 52},
      {"negative block", 0x2B000, -1, 0, 52},
      {"block beyond 24-bit addresses", 0x2B000, 131072, 0, 52},
      {"sub-block 4", 0x2B000, 64, 4, 52},
      {"negative sub-block", 0x2B000, 64, -1, 52},
      {"output too short", 0x2B000, 64, 0, 51},
      {"empty image", 0, 0, 0, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> image = packer_image(c.image_size);
    std::vector<uint8_t> out(c.out_size, 0xEE);
    EXPECT_FALSE(Comm::pack_firmware_sub_block(image, c.block, c.sub_block, out));
    EXPECT_EQ(out, std::vector<uint8_t>(c.out_size, 0xEE));
  }
}

TEST(BlockPacker, CopiesAnyRunLessEveryFourthByteOnlyWhenItFits) {
  struct Case {
    const char* name;
    std::size_t first;
    std::size_t image_bytes;
    std::size_t out_size;
    bool copied;
  };
  const Case cases[] = {
      {"whole block", 0x1000, 256, 192, true},
      {"run ending at the image end", 0x2000 - 8, 8, 6, true},
      {"run of seven", 0x10, 7, 6, true},
      {"one byte past the end", 0x2000 - 8, 9, 7, false},
      {"first past the end", 0x2001, 0, 0, false},
      {"huge run", 0x10, static_cast<std::size_t>(-1), 192, false},
      {"output one short", 0x1000, 256, 191, false},
  };
  const std::vector<uint8_t> image = packer_image(0x2000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out(c.out_size, 0xEE);
    ASSERT_EQ(Comm::copy_firmware_bytes(image, c.first, c.image_bytes, out), c.copied);
    std::vector<uint8_t> expected(c.out_size, 0xEE);
    if (c.copied) {
      std::size_t at = 0;
      for (std::size_t j = 0; j < c.image_bytes; ++j) {
        if (j % 4 != 3) expected[at++] = image[c.first + j];
      }
    }
    EXPECT_EQ(out, expected);
  }
}

TEST(BlockPacker, RowBusBlockCarriesItsNumberThreeBytesOfFourAndTheirCrc) {
  struct Case {
    int block;
    std::array<uint8_t, 5> command;
  };
  const Case cases[] = {{20, {12, 20, 0, 192, 0}}, {343, {12, 0x57, 0x01, 192, 0}}, {16, {12, 16, 0, 192, 0}}};
  const std::vector<uint8_t> image = packer_image(131072);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    std::array<uint8_t, 5> command{};
    std::array<uint8_t, Comm::kRowBusFirmwareData> data{};
    ASSERT_TRUE(Comm::pack_row_bus_firmware_block(image, c.block, command, data));
    EXPECT_EQ(command, c.command);
    std::vector<uint8_t> expected;
    for (std::size_t offset = static_cast<std::size_t>(c.block) * 256;
         offset < static_cast<std::size_t>(c.block + 1) * 256; ++offset) {
      if (offset % 4 != 3) expected.push_back(image[offset]);
    }
    ASSERT_EQ(expected.size(), 192u);
    const uint16_t crc = crc16_ccitt(expected);
    expected.push_back(static_cast<uint8_t>(crc & 0xFF));
    expected.push_back(static_cast<uint8_t>(crc >> 8));
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), expected);
  }
}

TEST(BlockPacker, RowBusBlockOutsideTheImageWritesNothing) {
  struct Case {
    const char* name;
    std::size_t image_size;
    int block;
  };
  const Case cases[] = {
      {"negative block", 131072, -1},
      {"block beyond 16 bits", 0x1000100, 0x10000},
      {"block past the image end", 88064, 344},
      {"block one byte short", 88063, 343},
      {"empty image", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> image = packer_image(c.image_size);
    std::array<uint8_t, 5> command{1, 1, 1, 1, 1};
    std::array<uint8_t, Comm::kRowBusFirmwareData> data{};
    data.fill(0xEE);
    EXPECT_FALSE(Comm::pack_row_bus_firmware_block(image, c.block, command, data));
    EXPECT_EQ(command, (std::array<uint8_t, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(std::count(data.begin(), data.end(), 0xEE), static_cast<long>(data.size()));
  }
}

}  // namespace
