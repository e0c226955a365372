// Bit-packed values come out least significant bit first, each at its own place.
#include "comm/periph/bit_unpack.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(BitUnpackTest, FiveBitValues) {
  struct Case {
    std::array<uint8_t, 10> packed;
    std::array<uint8_t, 16> values;
  };
  const Case cases[] = {
      {{0xFF, 0x03}, {31, 31}},
      {{0x20}, {0, 1}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       {31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31}},
      // Values 1..16 packed: 1 | 2 << 5 | 3 << 10 ...
      {{0x41, 0x0C, 0x52, 0xCC, 0x41, 0x49, 0x2D, 0xD6, 0xDC, 0x83}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 16> values{};
    values.fill(0xEE);
    Comm::unpack_5bit_values(c.packed, values);
    EXPECT_EQ(values, c.values);
  }
}

TEST(BitUnpackTest, FiveBitPackingKeepsTheLowBitsOfEachValueInItsOwnPlace) {
  struct Case {
    std::array<uint8_t, 16> values;
    std::array<uint8_t, 10> packed;
  };
  const Case cases[] = {
      {{31, 31}, {0xFF, 0x03}},
      {{0, 1}, {0x20}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {0x41, 0x0C, 0x52, 0xCC, 0x41, 0x49, 0x2D, 0xD6, 0xDC, 0x83}},
      // 33 keeps 1; its neighbours stay as they are.
      {{31, 33, 31}, {0x3F, 0x7C}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 10> packed{};
    packed.fill(0xEE);
    Comm::pack_5bit_values(c.values, packed);
    EXPECT_EQ(packed, c.packed);
  }
}

TEST(BitUnpackTest, FourteenBitValues) {
  struct Case {
    std::array<uint8_t, 14> packed;
    std::array<uint16_t, 8> values;
  };
  const Case cases[] = {
      {{0xFF, 0x3F}, {0x3FFF}},
      {{0, 0xC0, 0xFF, 0x0F}, {0, 0x3FFF}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x80}, {0, 0, 0, 0, 0, 0, 0, 0x2001}},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       {0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF}},
  };
  for (const Case& c : cases) {
    std::array<uint16_t, 8> values{};
    values.fill(0xEEEE);
    Comm::unpack_14bit_values(c.packed, values);
    EXPECT_EQ(values, c.values);
  }
}

}  // namespace
