// The in-cab framing source: exact wire bytes, packets cut from any chunking
// of the stream, and resynchronisation after damage.
#include "comm/framing/incab_data_source.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "util/crc16.h"

namespace {

using InCabLines = std::vector<std::string>;

class InCabDataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  // Reads until the inner source is drained and a read finds nothing more.
  std::vector<WireBytes> read_all() {
    std::vector<WireBytes> packets;
    for (int guard = 0; guard < 1000; ++guard) {
      std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
      const int count = framing.read(buffer);
      if (count > 0) {
        packets.emplace_back(buffer.begin(), buffer.begin() + count);
      } else if (inner.drained()) {
        break;
      }
    }
    return packets;
  }

  // Queues the wire bytes in chunks of the given size (0: all at once).
  void queue_in_chunks(const WireBytes& wire, std::size_t chunk) {
    if (chunk == 0) chunk = wire.size();
    for (std::size_t at = 0; at < wire.size(); at += chunk) {
      inner.queue(WireBytes(wire.begin() + static_cast<std::ptrdiff_t>(at),
                        wire.begin() + static_cast<std::ptrdiff_t>(std::min(wire.size(), at + chunk))));
    }
  }

  ScriptedSource inner;
  Comm::InCabDataSource framing{inner};
};

TEST_F(InCabDataSourceTest, WritesExactWireBytes) {
  struct Case {
    const char* name;
    WireBytes packet;  // length byte, id and data filled; start byte and CRCs zero
    WireBytes wire;
  };
  const Case cases[] = {
      {"reset in-cab", {0, 0, 0x00, 0x00, 0x00, 0x01, 0, 0}, {0xD4, 0x00, 0x00, 0x00, 0x00, 0x01, 0x2D, 0x01}},
      {"hex-shaft mapping",
       {0, 3, 0x09, 0x00, 0x00, 0x02, 0, 0, 0xD4, 0xA6, 0x01, 0, 0},
       {0xD4, 0x03, 0x09, 0x00, 0x00, 0x02, 0xEB, 0x2C, 0xA6, 0x4D, 0xA6, 0x6A, 0x01, 0x31, 0xD2}},
      {"CRC byte 0xA6 stuffed", {0, 0, 0x15, 0x00, 0x00, 0x01, 0, 0}, {0xD4, 0x00, 0x15, 0x00, 0x00, 0x01, 0xCF, 0xA6, 0x6A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource sink;
    Comm::InCabDataSource writer(sink);
    EXPECT_EQ(writer.write(c.packet), static_cast<int>(c.packet.size()));
    ASSERT_EQ(sink.writes().size(), 1u);
    EXPECT_EQ(sink.writes()[0], c.wire);
  }
}

TEST_F(InCabDataSourceTest, WriteReturnsZeroWhenTheInnerSourceTakesLess) {
  inner.set_write_limit(14);
  EXPECT_EQ(framing.write(incab_packet(0x2000009, {0xD4, 0xA6, 0x01})), 0);
  inner.set_write_limit(15);
  EXPECT_EQ(framing.write(incab_packet(0x2000009, {0xD4, 0xA6, 0x01})), 13);
}

TEST_F(InCabDataSourceTest, WriteRefusesAPacketShorterThanItsLengthByte) {
  WireBytes cut = incab_packet(0x2000009, {1, 2, 3});
  cut.pop_back();
  EXPECT_EQ(framing.write(cut), 0);
  EXPECT_TRUE(inner.writes().empty());
  EXPECT_EQ(take_log_lines(), InCabLines{"ERROR, InCabDataSource::write, packet of 12 bytes is not a whole packet\n"});
}

TEST_F(InCabDataSourceTest, ReadRefusesBuffersSmallerThanTheLargestPacket) {
  inner.queue(stuffed(incab_packet(0x1000000, {})));
  std::array<uint8_t, 73> small{};
  EXPECT_EQ(framing.read(small), -1);
  EXPECT_EQ(take_log_lines(), InCabLines{"ERROR, InCabDataSource::read, data packet too small\n"});
  EXPECT_EQ(read_all(), std::vector<WireBytes>{incab_packet(0x1000000, {})});
}

TEST_F(InCabDataSourceTest, DeliversEveryPacketWhateverTheChunking) {
  const std::vector<WireBytes> packets = {
      incab_packet(0x1000000, {}),
      incab_packet(0x2000009, {0xD4, 0xA6, 0x01}),
      incab_packet(0xF020F2B9, WireBytes(64, 0xD4)),  // the longest packet, stuffed to 140 bytes
      incab_packet(0x1000015, {}),
      incab_packet(0x10000080, WireBytes(20, 0xA6)),
  };
  WireBytes wire;
  for (const WireBytes& packet : packets) wire = joined({wire, stuffed(packet)});
  for (const std::size_t chunk : {0u, 1u, 3u, 7u, 74u, 222u}) {
    SCOPED_TRACE(chunk);
    queue_in_chunks(wire, chunk);
    EXPECT_EQ(read_all(), packets);
    EXPECT_TRUE(take_log_lines().empty());
  }
}

TEST_F(InCabDataSourceTest, FrameSpanningThreeReadsFromTheBufferStartIsKept) {
  const WireBytes packet = incab_packet(0x2000009, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const WireBytes wire = stuffed(packet);
  inner.queue(WireBytes(wire.begin(), wire.begin() + 8));
  inner.queue(WireBytes(wire.begin() + 8, wire.begin() + 14));
  inner.queue(WireBytes(wire.begin() + 14, wire.end()));
  std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
  EXPECT_EQ(framing.read(buffer), 0);
  EXPECT_EQ(framing.read(buffer), 0);
  ASSERT_EQ(framing.read(buffer), static_cast<int>(packet.size()));
  EXPECT_EQ(WireBytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(packet.size())), packet);
}

TEST_F(InCabDataSourceTest, DamagedFramesAreReportedAndTheNextFrameDelivered) {
  const WireBytes good = incab_packet(0x2000003, {7, 8, 9});
  WireBytes bad_header = incab_packet(0x2000003, {1});
  bad_header[6] ^= 0x01;
  WireBytes bad_data = incab_packet(0x2000003, {1, 2});
  bad_data[9] ^= 0x01;
  WireBytes too_long = incab_packet(0x2000003, {});
  too_long[1] = 65;
  const uint16_t header_crc = crc16_ccitt(std::span<const uint8_t>(too_long).subspan(1, 5));
  too_long[6] = static_cast<uint8_t>(header_crc);
  too_long[7] = static_cast<uint8_t>(header_crc >> 8);
  struct Case {
    const char* name;
    WireBytes damaged;
    const char* error;
  };
  const Case cases[] = {
      {"noise", {0x01, 0x02, 0xA6, 0x03}, ""},
      {"header CRC", bad_header, "ERROR: InCab packet header CRC error\n"},
      {"data CRC", bad_data, "ERROR: InCab data CRC error\n"},
      {"length over 64", too_long, "ERROR: InCab packet data length 65 is too large\n"},
      {"start byte cut short", {0xD4, 0x03, 0x09}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inner.queue(joined({stuffed(c.damaged), stuffed(good)}));
    EXPECT_EQ(read_all(), std::vector<WireBytes>{good});
    EXPECT_EQ(take_log_lines(), std::string(c.error).empty() ? InCabLines{} : InCabLines{c.error});
  }
}

TEST_F(InCabDataSourceTest, RawSwitchesLogBothDirections) {
  ScopedOption raw(opt::d_incab_raw, 1);
  ScopedOption stuffing(opt::d_incab_bytestuff, 1);
  framing.write(incab_packet(0x2000009, {0xD4, 0xA6, 0x01}));
  inner.queue(inner.writes()[0]);
  read_all();
  EXPECT_EQ(take_log_lines(), (InCabLines{"DU->InCab packet: { d4 03 09 00 00 02 eb 2c d4  a6 01 31 d2  }\n",
                                       "Byte stuffed RS422 data: { d4 03 09 00 00 02 eb 2c a6  4d a6 6a 01 31 d2  }\n",
                                       "InCab -> DU Packet: { d4 03 09 00 00 02 eb 2c d4  a6 01 31 d2  }\n"}));
}

}  // namespace
