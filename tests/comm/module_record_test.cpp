// ModuleRecord reads little-endian values inside its bytes and 0 outside.
#include <gtest/gtest.h>

#include <vector>

#include "comm/module_record.h"

TEST(ModuleRecordTest, ReadsLittleEndianValuesAndZeroPastTheEnd) {
  const std::vector<uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  const ModuleRecord record(bytes);
  EXPECT_TRUE(record.held(8));
  EXPECT_FALSE(record.held(9));
  EXPECT_EQ(record.byte(7), 0x08);
  EXPECT_EQ(record.word16(1), 0x0302);
  EXPECT_EQ(record.word32(4), 0x08070605u);
  EXPECT_EQ(record.word64(), 0x0807060504030201ull);
  // A value that does not fit reads as 0, however far out.
  EXPECT_EQ(record.byte(8), 0);
  EXPECT_EQ(record.word16(7), 0);
  EXPECT_EQ(record.word32(5), 0u);
  EXPECT_EQ(record.word32(SIZE_MAX - 1), 0u);
  EXPECT_EQ(ModuleRecord(std::span<const uint8_t>(bytes).first(7)).word64(), 0u);
  EXPECT_FALSE(ModuleRecord().held());
}

TEST(ModuleRecordTest, BitFieldTakesWidthBitsFromFirst) {
  EXPECT_EQ(bit_field(0xF0u, 4, 4), 0xFu);
  EXPECT_EQ(bit_field(0x8000000000000000ull, 63, 1), 1u);
  EXPECT_EQ(bit_field(0xFFFFFFFFu, 22, 10), 0x3FFu);
}
