// The one-line text of a scheduled packet: labels, times in exact seconds,
// and the fields of an in-cab packet, never read past the bytes held.
#include "comm/sources/packet_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Comm::PacketTraceRecord;

PacketTraceRecord trace_record(uint32_t type, uint32_t direction, uint64_t timestamp_us,
                               const std::vector<uint8_t>& bytes, int64_t period_us = 0, uint32_t limit = 0) {
  PacketTraceRecord record;
  record.type = type;
  record.direction = direction;
  record.timestamp_us = timestamp_us;
  record.period_us = period_us;
  record.limit = limit;
  record.length = static_cast<uint32_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), record.data.begin());
  return record;
}

// An in-cab packet of the seed-data id with the given start byte, length
// byte, header CRC, data and data CRC (not checked by the text).
std::vector<uint8_t> incab_bytes(uint8_t start, uint8_t length_byte, uint16_t header_crc,
                                 const std::vector<uint8_t>& data, uint16_t data_crc) {
  const std::vector<uint8_t> header{start,
                                    length_byte,
                                    0xB9,
                                    0xF2,
                                    0x20,
                                    0xF0,
                                    static_cast<uint8_t>(header_crc),
                                    static_cast<uint8_t>(header_crc >> 8)};
  std::vector<uint8_t> bytes(header.size() + data.size() + 2);
  auto out = std::copy(header.begin(), header.end(), bytes.begin());
  out = std::copy(data.begin(), data.end(), out);
  out[0] = static_cast<uint8_t>(data_crc);
  out[1] = static_cast<uint8_t>(data_crc >> 8);
  return bytes;
}

std::string hex_run(uint8_t first, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<uint8_t>(first + i);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::vector<uint8_t> byte_run(uint8_t first, std::size_t count) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

constexpr uint32_t kTraceIncab = Comm::PACKET_TRACE_TYPE_INCAB;
constexpr uint32_t kTraceUnknown = Comm::PACKET_TRACE_TYPE_UNKNOWN;
constexpr uint32_t kTraceRead = Comm::PACKET_TRACE_DIRECTION_READ;
constexpr uint32_t kTraceWrite = Comm::PACKET_TRACE_DIRECTION_WRITE;
const std::string kSeedName = " message_type = 0xf020f2b9, PGN_SRM_SeedData ";

TEST(PacketTraceTextTest, WritesEachFieldAsTheRecordHoldsIt) {
  struct Case {
    const char* name;
    PacketTraceRecord record;
    uint64_t startup_us;
    std::string text;
  };
  const std::vector<uint8_t> full_data = byte_run(0x10, 64);
  // A length byte of 70 with 74 bytes held: 64 data bytes, the CRC after them.
  const std::vector<uint8_t> overlong = incab_bytes(0xD4, 70, 0, full_data, 0xBEEF);
  // Eight data bytes announced, three held.
  std::vector<uint8_t> cut = incab_bytes(0xD4, 8, 0, byte_run(1, 8), 0);
  cut.resize(11);
  const Case cases[] = {
      {"unnamed type and direction", trace_record(7, 5, 0, {}), 0, "type=7 direction=5 timestamp=0.000000"},
      {"no bytes: time, period and limit only", trace_record(kTraceIncab, kTraceWrite, 2'000'000, {}, 500'000, 3), 0,
       "type=INCAB direction=WRITE timestamp=2.000000 period=0.500000 limit=3"},
      {"other types print every byte", trace_record(kTraceUnknown, kTraceRead, 0, {1, 2, 3}), 0,
       "type=UNKNOWN direction=READ timestamp=0.000000 0x010203"},
      {"a good start byte is not printed",
       trace_record(kTraceIncab, kTraceRead, 100'000, incab_bytes(0xD4, 3, 0x1234, {1, 2, 3}, 0xBEEF)), 0,
       "type=INCAB direction=READ timestamp=0.100000 data_len=0x03" + kSeedName +
           " crc_header=0x1234 data=0x010203 crc_data=0xbeef"},
      {"a bad start byte is marked, zero CRCs left out",
       trace_record(kTraceIncab, kTraceRead, 0, incab_bytes(0xA6, 1, 0, {9}, 0)), 0,
       "type=INCAB direction=READ timestamp=0.000000 start=0xa6(BAD) data_len=0x01" + kSeedName + " data=0x09"},
      {"at most 64 data bytes", trace_record(kTraceIncab, kTraceRead, 0, overlong), 0,
       "type=INCAB direction=READ timestamp=0.000000 data_len=0x46" + kSeedName + " data=0x" + hex_run(0x10, 64) +
           " crc_data=0xbeef"},
      {"never past the bytes held", trace_record(kTraceIncab, kTraceRead, 0, cut), 0,
       "type=INCAB direction=READ timestamp=0.000000 data_len=0x08" + kSeedName + " data=0x010203"},
      {"a start byte alone", trace_record(kTraceIncab, kTraceRead, 0, {0x00}), 0,
       "type=INCAB direction=READ timestamp=0.000000 start=0x00(BAD)"},
      {"with a startup time", trace_record(kTraceUnknown, kTraceWrite, 1'700'000'002'123'457, {0xFF}),
       1'700'000'000'000'000, "type=UNKNOWN direction=WRITE timestamp=1700000002123457 (startup+2.123457) 0xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Comm::packet_trace_text(c.record, c.startup_us), c.text);
  }
}

TEST(PacketTraceTextTest, LargeTimesKeepEveryMicrosecond) {
  // A float keeps 24 bits: these would print as 1699999998.017536 and 16.777216.
  EXPECT_EQ(Comm::packet_trace_text(trace_record(kTraceUnknown, kTraceRead, 1'700'000'000'123'457, {}), 0),
            "type=UNKNOWN direction=READ timestamp=1700000000.123457");
  EXPECT_EQ(Comm::packet_trace_text(trace_record(kTraceUnknown, kTraceRead, 0, {}, 16'777'217), 0),
            "type=UNKNOWN direction=READ timestamp=0.000000 period=16.777217");
}

TEST(PacketTraceTextTest, ALengthBeyondTheRecordIsCutToIt) {
  PacketTraceRecord record = trace_record(kTraceUnknown, kTraceRead, 0, byte_run(0, 74));
  record.length = 1000;
  EXPECT_EQ(Comm::packet_trace_text(record, 0), "type=UNKNOWN direction=READ timestamp=0.000000 0x" + hex_run(0, 74));
}

}  // namespace
