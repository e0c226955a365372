// The standard CRC-32, whole and continued piece by piece.
#include "util/crc32.h"

#include <gtest/gtest.h>

TEST(Crc32Test, KnownValuesAndContinuation) {
  EXPECT_EQ(crc32_continue(0, ""), 0u);
  EXPECT_EQ(crc32_continue(0, "123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32_continue(crc32_continue(0, "1234"), "56789"), 0xCBF43926u);
}
