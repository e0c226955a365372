// The DUG and Connect adapters: the id word each builds from its link's
// frame and back, whole packets compared, and the frames they refuse.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/framing/connect_data_source.h"
#include "comm/framing/connect_to_incab.h"
#include "comm/framing/dug_data_source.h"
#include "comm/framing/dug_to_incab.h"
#include "comm/framing/framing_bytes.h"
#include "comm/scripted_source.h"
#include "support/debug_log_lines.h"

namespace {

using AdapterLines = std::vector<std::string>;

WireBytes data_of_length(std::size_t count) {
  WireBytes data(count);
  for (std::size_t i = 0; i < count; ++i) data[i] = static_cast<uint8_t>(0xD0 + i);
  return data;
}

// A Connect packet with every header field given.
WireBytes connect_bytes(uint8_t source, uint8_t destination, uint8_t priority, uint8_t bus, uint32_t message_id,
                        const WireBytes& data, std::size_t length = 0) {
  if (length == 0) length = 12 + data.size();
  const auto header = static_cast<uint16_t>((length << 4) | 1u);
  WireBytes packet{static_cast<uint8_t>(header), static_cast<uint8_t>(header >> 8), source, destination, priority, bus,
                   0, static_cast<uint8_t>(data.size())};
  for (int i = 0; i < 4; ++i) packet.push_back(static_cast<uint8_t>(message_id >> (8 * i)));
  packet.insert(packet.end(), data.begin(), data.end());
  return packet;
}

class DugAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
  void TearDown() override { take_log_lines(); }

  // What the adapter delivers in a few reads.
  std::vector<WireBytes> read_packets() {
    std::vector<WireBytes> packets;
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
      const int count = adapter.read(buffer);
      if (count > 0) packets.emplace_back(buffer.begin(), buffer.begin() + count);
    }
    return packets;
  }

  ScriptedSource wire;
  Comm::DugDataSource framing{wire};
  Comm::Dug2InCab adapter{framing};
};

TEST_F(DugAdapterTest, FramesBecomeCanPacketsOfGroupFifteen) {
  struct Case {
    const char* name;
    uint8_t source, specific, format, flags;
    std::size_t data_length;
    uint32_t id;
  };
  const Case cases[] = {
      // Flags 0x20: data page 0, priority 0, bus 1.
      {"source 0x1C PDU1 on bus 1", 0x1C, 0x03, 0xEF, 0x20, 8, 0xF81CEF03},
      {"data page and priority", 0x20, 0xB9, 0xF2, 0x1D, 3, 0xF420F2B9},
      {"upper bus bits dropped", 0x0D, 0x00, 0xE8, 0xC0, 1, 0xF00DE800},
      {"no data", 0x0D, 0xFF, 0xEA, 0x00, 0, 0xF00DEAFF},
      {"64 data bytes", 0x33, 0x01, 0xFF, 0x21, 64, 0xFC33FF01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WireBytes data = data_of_length(c.data_length);
    wire.queue(stuffed(dug_frame(data, c.source, c.specific, c.format, c.flags)));
    EXPECT_EQ(read_packets(), std::vector<WireBytes>{incab_packet(c.id, data)});
  }
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(DugAdapterTest, TheEighteenByteExample) {
  wire.queue(stuffed(dug_frame(data_of_length(8), 0x1C, 0x03, 0xEF, 0x20)));
  const std::vector<WireBytes> packets = read_packets();
  ASSERT_EQ(packets.size(), 1u);
  const WireBytes& packet = packets[0];
  EXPECT_EQ(packet.size(), 18u);
  const uint32_t id = Comm::incab_id(packet);
  EXPECT_EQ(Comm::incab_group(id), 15);
  EXPECT_EQ(Comm::can_bus(id), 1);
  EXPECT_EQ(Comm::data_page(id), 0);
  EXPECT_EQ(Comm::incab_src_addr(id), 0x1C);
  EXPECT_EQ(Comm::pdu_format(id), 0xEF);
  EXPECT_EQ(Comm::pdu_specific(id), 0x03);
  EXPECT_TRUE(Comm::incab_header_crc_ok(packet));
  EXPECT_TRUE(Comm::incab_data_crc_ok(packet));
}

TEST_F(DugAdapterTest, AFrameShorterThanItsHeaderIsDroppedAndTheNextDelivered) {
  for (const std::size_t length : {5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(length);
    // The framing takes length fields from 5: only the adapter refuses these.
    WireBytes short_frame(length);
    short_frame[1] = static_cast<uint8_t>(length);
    ASSERT_TRUE(Comm::complete_dug_frame(short_frame));
    const WireBytes good = dug_frame({0x42});
    wire.queue(joined({stuffed(short_frame), stuffed(good)}));
    EXPECT_EQ(read_packets(), std::vector<WireBytes>{incab_packet(0xFC20F2B9, {0x42})});
    EXPECT_EQ(take_log_lines(), AdapterLines{"ERROR, Dug2InCab read -- frame length " + std::to_string(length) +
                                             " is shorter than its header and CRC, dropped\n"});
  }
}

TEST_F(DugAdapterTest, ABufferSmallerThanTheLargestPacketLosesTheFrame) {
  wire.queue(stuffed(dug_frame({1, 2, 3})));
  std::array<uint8_t, Comm::kIncabMaxPacketLength - 1> small{};
  EXPECT_EQ(adapter.read(small), 0);
  EXPECT_EQ(take_log_lines(), AdapterLines{"ERROR, Dug2InCab read -- max_count is not large enough\n"});
  EXPECT_TRUE(read_packets().empty());
}

TEST_F(DugAdapterTest, PacketsAreSentAsFramesFromTheDisplay) {
  struct Case {
    const char* name;
    uint32_t id;
    std::size_t data_length;
    uint8_t flags;  // data page bit 0, priority bits 2-4, bus bit 5
  };
  const Case cases[] = {
      {"priority 6 from the id, bus 1", 0xF806EA0D, 3, 0x38},
      {"data page", 0xF403FECA, 8, 0x0D},
      {"no data", 0xF000E50D, 0, 0x00},
      {"64 data bytes", 0xF007EF0D, 64, 0x1C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WireBytes data = data_of_length(c.data_length);
    const WireBytes frame =
        dug_frame(data, Comm::kDugDisplayAddress, static_cast<uint8_t>(c.id), static_cast<uint8_t>(c.id >> 8), c.flags);
    EXPECT_EQ(adapter.write(incab_packet(c.id, data)), static_cast<int>(frame.size()));
    ASSERT_FALSE(wire.writes().empty());
    EXPECT_EQ(wire.writes().back(), stuffed(frame));
  }
}

TEST_F(DugAdapterTest, AWriteReportsTheFramingFailureAndRefusesBrokenPackets) {
  wire.set_write_limit(4);
  EXPECT_EQ(adapter.write(incab_packet(0xF000E50D, {1})), 0);
  take_log_lines();
  wire.set_write_limit(-1);
  WireBytes too_long = incab_packet(0xF000E50D, data_of_length(64));
  too_long[1] = 65;
  const WireBytes whole = incab_packet(0xF000E50D, data_of_length(64));
  const WireBytes cut(whole.begin(), whole.begin() + 20);
  for (const WireBytes& broken : {too_long, cut, WireBytes{0xD4, 0, 0}}) {
    EXPECT_EQ(adapter.write(broken), 0);
    EXPECT_EQ(take_log_lines(), AdapterLines{"ERROR, Dug2InCab write -- " + std::to_string(broken.size()) +
                                             " bytes are not a whole packet\n"});
  }
  EXPECT_EQ(wire.writes().size(), 1u);
}

class ConnectAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
  void TearDown() override { take_log_lines(); }

  int read(std::array<uint8_t, Comm::kIncabMaxPacketLength>& buffer) { return adapter.read(buffer); }

  ScriptedSource wire;
  Comm::ConnectDataSource framing{wire};
  Comm::Connect2InCab adapter{framing};
};

TEST_F(ConnectAdapterTest, TheFifteenBytePacketOfTheExample) {
  // Group 15, priority 5 in the source field, PDU format 0xFE, PDU specific 0xCA.
  EXPECT_EQ(adapter.write(incab_packet(0xF005FECA, {1, 2, 3})), 15);
  ASSERT_EQ(wire.writes().size(), 1u);
  EXPECT_EQ(wire.writes()[0],
            (WireBytes{0xF1, 0x00, 0x00, 0xCA, 0x05, 0x00, 0x00, 0x03, 0xCA, 0xFE, 0x00, 0x00, 1, 2, 3}));
}

TEST_F(ConnectAdapterTest, PacketsAreSentWithTheirMessageId) {
  struct Case {
    const char* name;
    uint32_t id;
    std::size_t data_length;
    uint8_t destination, priority, bus;
    uint32_t message_id;
  };
  const Case cases[] = {
      {"PDU1: the destination is not in the message id", 0xF006EF1C, 8, 0x1C, 6, 0, 0x0000EF00},
      {"PDU2 on page 1 and bus 1", 0xFC03F004, 2, 0x04, 3, 1, 0x0001F004},
      {"no data", 0xF000EA0D, 0, 0x0D, 0, 0, 0x0000EA00},
      {"64 data bytes", 0xF007FF01, 64, 0x01, 7, 0, 0x0000FF01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WireBytes data = data_of_length(c.data_length);
    const WireBytes expected = connect_bytes(0, c.destination, c.priority, c.bus, c.message_id, data);
    EXPECT_EQ(adapter.write(incab_packet(c.id, data)), static_cast<int>(expected.size()));
    ASSERT_FALSE(wire.writes().empty());
    EXPECT_EQ(wire.writes().back(), expected);
  }
  wire.set_write_limit(0);
  EXPECT_EQ(adapter.write(incab_packet(0xF000EA0D, {})), 0);
}

TEST_F(ConnectAdapterTest, PacketsBecomeCanPacketsOfGroupFifteen) {
  struct Case {
    const char* name;
    uint8_t source, destination, bus;
    uint32_t message_id;
    std::size_t data_length;
    uint32_t id;
  };
  const Case cases[] = {
      {"PDU1 takes the destination", 0x0D, 0x03, 1, 0x0000EF00, 4, 0xF80DEF03},
      {"PDU2 takes the message id's byte", 0x0D, 0x03, 0, 0x0001FECA, 2, 0xF40DFECA},
      {"only bus bit 0", 0x20, 0x00, 2, 0x0000E800, 0, 0xF020E800},
      {"64 data bytes", 0x0D, 0xFF, 0, 0x0000FF05, 64, 0xF00DFF05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WireBytes data = data_of_length(c.data_length);
    wire.queue(connect_bytes(c.source, c.destination, 6, c.bus, c.message_id, data));
    std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
    const int count = read(buffer);
    ASSERT_GT(count, 0);
    EXPECT_EQ(WireBytes(buffer.begin(), buffer.begin() + count), incab_packet(c.id, data));
  }
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(ConnectAdapterTest, DataCountsThatDoNotFitThePacketAreRefusedBeforeAnyCopy) {
  struct Case {
    const char* name;
    WireBytes packet;
    int length;
  };
  WireBytes count_65 = connect_bytes(0x0D, 0, 0, 0, 0xFF00, data_of_length(64));
  count_65[7] = 65;
  WireBytes past_header = connect_bytes(0x0D, 0, 0, 0, 0xFF00, data_of_length(2), 14);
  past_header[7] = 3;
  const Case cases[] = {{"65 data bytes", count_65, 76}, {"data past the header's length", past_header, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wire.queue(c.packet);
    std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
    buffer.fill(0x5A);
    EXPECT_EQ(read(buffer), 0);
    EXPECT_EQ(buffer[0], 0x5A);
    const std::string count = std::to_string(c.packet[7]);
    EXPECT_EQ(take_log_lines(), AdapterLines{"ERROR, Connect2InCab read -- data count " + count +
                                             " does not fit a packet of length " + std::to_string(c.length) +
                                             ", dropped\n"});
  }
}

TEST_F(ConnectAdapterTest, FailuresPassThroughAndOnlyTheExactBufferIsServed) {
  wire.queue_result(-1);
  std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
  EXPECT_EQ(read(buffer), -1);
  wire.queue(connect_bytes(0x0D, 0, 0, 0, 0xFF00, {1}));
  std::array<uint8_t, Comm::kIncabMaxPacketLength + 1> large{};
  EXPECT_EQ(adapter.read(large), 0);
  EXPECT_EQ(take_log_lines(), AdapterLines{"ERROR, Connect2InCab read -- max_count is not large enough\n"});
  EXPECT_EQ(read(buffer), 0);
  EXPECT_EQ(adapter.write(WireBytes{0xD4, 1, 0, 0, 0, 0xF0, 0, 0}), 0);
  EXPECT_EQ(take_log_lines(), AdapterLines{"ERROR, Connect2InCab write -- 8 bytes are not a whole packet\n"});
  EXPECT_TRUE(wire.writes().empty());
}

}  // namespace
