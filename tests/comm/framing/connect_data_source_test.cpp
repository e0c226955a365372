// The Connect framing source: packets read in two steps without reading
// past them, bad header words refused, packets written unchanged.
#include "comm/framing/connect_data_source.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using ConnectLines = std::vector<std::string>;

WireBytes connect_packet(const WireBytes& data, int version = 1, std::size_t length = 0) {
  if (length == 0) length = 12 + data.size();
  WireBytes packet(12, 0);
  const auto header = static_cast<uint16_t>((length << 4) | static_cast<unsigned>(version));
  packet[0] = static_cast<uint8_t>(header);
  packet[1] = static_cast<uint8_t>(header >> 8);
  packet[2] = 0x20;
  packet[3] = 0xFF;
  packet[4] = 6;
  packet[5] = 1;
  packet[7] = static_cast<uint8_t>(data.size());
  packet[8] = 0xB9;
  packet[9] = 0xF2;
  packet[10] = 0x01;
  return joined({packet, data});
}

class ConnectDataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  // The next read's result and the packet bytes it delivered.
  int read_packet(WireBytes& packet) {
    std::array<uint8_t, Comm::kConnectMaxPacketLength> buffer{};
    const int count = framing.read(buffer);
    packet.assign(buffer.begin(), buffer.begin() + std::max(count, 0));
    return count;
  }

  ScriptedSource inner;
  Comm::ConnectDataSource framing{inner};
};

TEST_F(ConnectDataSourceTest, RefusesEveryBufferButExactlySeventySixBytes) {
  for (const std::size_t size : {73u, 75u, 77u}) {
    std::vector<uint8_t> buffer(size);
    EXPECT_EQ(framing.read(buffer), -1);
    EXPECT_EQ(take_log_lines(), ConnectLines{"ERROR, ConnectDataSource::read, data packet too small\n"});
  }
  EXPECT_EQ(inner.reads(), 0);
}

TEST_F(ConnectDataSourceTest, ReadsThePacketInPiecesAndNeverPastIt) {
  const WireBytes first = connect_packet({1, 2, 3});
  const WireBytes second = connect_packet(WireBytes(64, 9));
  inner.queue({first[0]});
  inner.queue(joined({WireBytes(first.begin() + 1, first.begin() + 5)}));
  inner.queue(joined({WireBytes(first.begin() + 5, first.end()), second}));
  WireBytes packet;
  EXPECT_EQ(read_packet(packet), 0);
  EXPECT_EQ(read_packet(packet), 0);
  EXPECT_EQ(read_packet(packet), static_cast<int>(first.size()));
  EXPECT_EQ(packet, first);
  EXPECT_EQ(read_packet(packet), 76);
  EXPECT_EQ(packet, second);
  EXPECT_TRUE(inner.drained());
}

TEST_F(ConnectDataSourceTest, BadHeaderWordsAreRefusedAndTheNextPacketStartsFresh) {
  struct Case {
    const char* name;
    WireBytes bad;
    const char* error;
  };
  const Case cases[] = {
      {"version 2", connect_packet({}, 2), "ERROR, ConnectDataSource::read, packet version is incorrect\n"},
      {"length 11", connect_packet({}, 1, 11), "ERROR, ConnectDataSource::read, packet length is impossible\n"},
      {"length 77", connect_packet({}, 1, 77), "ERROR, ConnectDataSource::read, packet length is impossible\n"},
  };
  const WireBytes good = connect_packet({5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inner.queue(WireBytes(c.bad.begin(), c.bad.begin() + 2));
    inner.queue(good);
    WireBytes packet;
    EXPECT_EQ(read_packet(packet), -1);
    EXPECT_EQ(take_log_lines(),
              (ConnectLines{c.error, "ConnectDataSource::read, dropped 2 bytes before the next header word\n"}));
    EXPECT_EQ(read_packet(packet), static_cast<int>(good.size()));
    EXPECT_EQ(WireBytes(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(good.size())), good);
  }
}

// A damaged header word in front of its packet's body: the hunt steps over
// the body a byte at a time, whatever its length, and the packets behind
// it are read whole.
TEST_F(ConnectDataSourceTest, AfterABadHeaderWordTheSourceHuntsForTheNextPacket) {
  struct Case {
    const char* name;
    WireBytes damaged;
    bool byte_at_a_time;
  };
  WireBytes odd = connect_packet({5});  // 13 bytes
  odd[0] ^= 0x0F;
  WireBytes even = connect_packet({5, 6, 7, 8});  // 16 bytes
  even[0] ^= 0x0E;
  const Case cases[] = {
      {"odd length, one chunk", odd, false},
      {"even length, one chunk", even, false},
      {"odd length, a byte at a time", odd, true},
  };
  const WireBytes first = connect_packet({1, 2, 3, 4});
  const WireBytes second = connect_packet({9});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource stream;
    Comm::ConnectDataSource source(stream);
    const WireBytes bytes = joined({c.damaged, first, second});
    if (c.byte_at_a_time) {
      for (const uint8_t byte : bytes) stream.queue({byte});
    } else {
      stream.queue(bytes);
    }
    std::vector<WireBytes> packets;
    for (int i = 0; i < 200 && packets.size() < 2; ++i) {
      std::array<uint8_t, Comm::kConnectMaxPacketLength> buffer{};
      const int count = source.read(buffer);
      if (count > 0) packets.emplace_back(buffer.begin(), buffer.begin() + count);
    }
    EXPECT_EQ(packets, (std::vector<WireBytes>{first, second}));
    const std::string dropped = std::to_string(c.damaged.size());
    EXPECT_EQ(source.describe(), "Connect link: " + dropped + " bytes dropped");
    EXPECT_EQ(take_log_lines(),
              (ConnectLines{"ERROR, ConnectDataSource::read, packet version is incorrect\n",
                            "ConnectDataSource::read, dropped " + dropped + " bytes before the next header word\n"}));
  }
}

TEST_F(ConnectDataSourceTest, OneReadHuntsThroughAtMostOnePacketLength) {
  inner.queue(WireBytes(200, 0xEE));
  WireBytes packet;
  EXPECT_EQ(read_packet(packet), -1);
  EXPECT_EQ(framing.describe(), "Connect link: 76 bytes dropped");
  EXPECT_EQ(read_packet(packet), -1);
  EXPECT_EQ(framing.describe(), "Connect link: 152 bytes dropped");
  EXPECT_EQ(take_log_lines(), ConnectLines{"ERROR, ConnectDataSource::read, packet version is incorrect\n"})
      << "one error line per hunt";
  inner.queue(connect_packet({}));
  EXPECT_EQ(read_packet(packet), -1);  // the rest of the garbage, up to the header word
  EXPECT_EQ(take_log_lines(),
            ConnectLines{"ConnectDataSource::read, dropped 200 bytes before the next header word\n"});
  EXPECT_EQ(framing.describe(), "Connect link: 200 bytes dropped");
  EXPECT_EQ(read_packet(packet), 12);
  EXPECT_EQ(packet, connect_packet({}));
}

TEST_F(ConnectDataSourceTest, InnerFailureIsReturnedAsMinusOne) {
  inner.queue_result(-5);
  const WireBytes good = connect_packet({});
  inner.queue(WireBytes(good.begin(), good.begin() + 2));
  inner.queue_result(-2);
  inner.queue(WireBytes(good.begin() + 2, good.end()));
  WireBytes packet;
  EXPECT_EQ(read_packet(packet), -1);
  EXPECT_EQ(read_packet(packet), -1);  // the header word is kept
  EXPECT_EQ(read_packet(packet), 12);
  EXPECT_EQ(packet, good);
}

TEST_F(ConnectDataSourceTest, PacketsAreWrittenUnchangedAndLoggedWithTheSwitch) {
  ScopedOption logged(opt::d_connect_packet, 1);
  const WireBytes packet = connect_packet({1, 2});
  EXPECT_EQ(framing.write(packet), static_cast<int>(packet.size()));
  EXPECT_EQ(inner.writes(), std::vector<WireBytes>{packet});
  inner.queue(packet);
  WireBytes read;
  read_packet(read);
  const std::string fields = ": id=0x0001f2b9 src=0x20 dst=0xff bus=1 pri=6 { 01 02  }\n";
  EXPECT_EQ(take_log_lines(), (ConnectLines{"OMAP -> Connect Packet" + fields, "Connect -> OMAP Packet" + fields}));
}

TEST_F(ConnectDataSourceTest, LogShowsNoMoreDataThanThePacketHolds) {
  ScopedOption logged(opt::d_connect_packet, 1);
  WireBytes packet = connect_packet({1});
  packet[7] = 64;
  framing.write(packet);
  EXPECT_EQ(take_log_lines(),
            ConnectLines{"OMAP -> Connect Packet: id=0x0001f2b9 src=0x20 dst=0xff bus=1 pri=6 { 01  }\n"});
}

}  // namespace
