// CRC-16/CCITT-FALSE over bytes, over 16-bit words and byte by byte.
#include "util/crc16.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The view made from a literal ends before its terminating NUL, so that byte never enters a CRC.
std::vector<uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The bitwise CRC with polynomial 0x1021, to hold the table-free form to.
uint16_t bitwise_crc(const std::vector<uint8_t>& bytes) {
  uint16_t crc = 0xFFFF;
  for (const uint8_t byte : bytes) {
    crc ^= static_cast<uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit) {
      // The top bit is tested before the shift drops it. The shift is done in int, so the cast is
      // needed to cut the result back to 16 bits.
      crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
  }
  return crc;
}

}  // namespace

TEST(Crc16Test, KnownValues) {
  EXPECT_EQ(crc16_ccitt(bytes_of("123456789")), 0x29B1);
  // No input leaves the initial value as it is.
  EXPECT_EQ(crc16_ccitt({}), 0xFFFF);
}

TEST(Crc16Test, ByteByByteUpdateMatchesTheWholeBuffer) {
  uint16_t crc = kCrc16Initial;
  // The update changes crc in place, so the running value carries from one byte to the next.
  for (const uint8_t byte : bytes_of("123456789")) crc16_ccitt_update(byte, crc);
  EXPECT_EQ(crc, 0x29B1);
}

TEST(Crc16Test, WordsEnterHighByteFirst) {
  // 0x3132 holds the characters '1' and '2', so the high byte must enter first whatever the byte
  // order of the host.
  const std::array<uint16_t, 1> word{0x3132};
  EXPECT_EQ(crc16_ccitt_words(word), crc16_ccitt(bytes_of("12")));
  const std::array<uint16_t, 2> words{0xD400, 0x01A6};
  EXPECT_EQ(crc16_ccitt_words(words), crc16_ccitt(std::vector<uint8_t>{0xD4, 0x00, 0x01, 0xA6}));
}

TEST(Crc16Test, EqualsTheBitwiseCrcForEveryByteValue) {
  std::vector<uint8_t> bytes;
  for (int value = 0; value < 256; ++value) {
    bytes.push_back(static_cast<uint8_t>(value));
    // The buffer grows by one byte each round, so the first length that fails points to the byte
    // value length - 1.
    ASSERT_EQ(crc16_ccitt(bytes), bitwise_crc(bytes)) << "length " << bytes.size();
  }
}
