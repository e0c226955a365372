// The packet log line and the dump options' choice of packets.
#include "comm/framing/packet_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using PacketLogLines = std::vector<std::string>;

// The returned text goes between the closing brace of the data bytes and the newline. The key is
// printed in decimal, so the id 0xF020F2B9 shows as its low half 0xF2B9 = 62137.
std::string key_and_direction_dump(uint32_t key, int direction, std::span<const uint8_t> packet) {
  return " key " + std::to_string(key) + " direction " + std::to_string(direction) + " bytes " +
         std::to_string(packet.size());
}

class PacketLogTest : public ::testing::Test {
 protected:
  // Drops lines an earlier test left behind, since the tests compare the complete list of lines.
  void SetUp() override { take_log_lines(); }
  // The hook is global state; left installed, it would add its text to the lines of later tests.
  void TearDown() override { Comm::set_packet_dump_hook(nullptr); }
};

TEST_F(PacketLogTest, LineShowsPrefixLengthDescriptionAndDataBytes) {
  Comm::log_incab_packet(incab_packet(0x2000009, {0xD4, 0xA6, 0x01}), "DU -> InCab: ", Comm::kPacketSent);
  Comm::log_incab_packet(incab_packet(0x1000000, {}), "InCab -> DU: ", Comm::kPacketReceived);
  // Byte 1 of the header holds the data length. It claims 65 here while 64 bytes follow, and the
  // log then prints the claimed length with empty braces instead of reading past the data.
  WireBytes overlong = incab_packet(0x2000003, WireBytes(64, 0x11));
  overlong[1] = 65;
  Comm::log_incab_packet(overlong, "", Comm::kPacketUnstated);
  EXPECT_EQ(take_log_lines(),
            (PacketLogLines{
                "DU -> InCab: InCabPacket: data_len =  3, message_type = 0x02000009, INCAB_PGN_SET_HEX_SHAFT_MAPPING "
                "{ d4 a6 01 }\n",
                "InCab -> DU: InCabPacket: data_len =  0, message_type = 0x01000000, INCAB_PGN_422_RESET_INCAB { }\n",
                "InCabPacket: data_len = 65, message_type = 0x02000003, INCAB_PGN_SEND_INCAB_DATA { }\n"}));
}

TEST_F(PacketLogTest, InstalledDumpHookEndsTheLine) {
  Comm::set_packet_dump_hook(&key_and_direction_dump);
  Comm::log_incab_packet(incab_packet(0xF020F2B9, {7}), "", Comm::kPacketReceived);
  EXPECT_EQ(take_log_lines(), PacketLogLines{"InCabPacket: data_len =  1, message_type = 0xf020f2b9, PGN_SRM_SeedData "
                                             "{ 07 } key 62137 direction -1 bytes 11\n"});
}

TEST_F(PacketLogTest, DumpOptionsSelectTheirPackets) {
  struct Case {
    int* option;
    uint32_t selected;
    uint32_t not_selected;
  };
  // A zero in the last column means no counterexample, because that option selects packets of any
  // kind.
  const Case cases[] = {
      {&opt::d_packet_incab, 0x02000003, 0x10000080}, {&opt::d_packet_tk, 0x10000080, 0x11000080},
      {&opt::d_packet_nbm, 0x11000080, 0x10000080},   {&opt::d_packet_can, 0xF020F2B9, 0x02000003},
      {&opt::d_packet_all, 0x32000000, 0},            {&opt::d_detailed_log, 0x32000000, 0},
  };
  for (const Case& c : cases) {
    // Ends with the loop pass, so one option is on at a time.
    ScopedOption on(*c.option, 1);
    EXPECT_TRUE(Comm::packet_dump_selected(c.selected)) << std::hex << c.selected;
    if (c.not_selected != 0) {
      EXPECT_FALSE(Comm::packet_dump_selected(c.not_selected)) << std::hex << c.not_selected;
    }
  }
  EXPECT_FALSE(Comm::packet_dump_selected(0xF020F2B9));
  const uint32_t saved_id = opt::packet_dump_id;
  const uint32_t saved_mask = opt::packet_dump_mask;
  // The id is compared under the mask: 0xF020F2B9 & 0x00FFFFFF is 0x0020F2B9 and matches, while
  // 0xF021F2B9 leaves 0x0021F2B9 and does not.
  opt::packet_dump_id = 0x0020F2B9;
  opt::packet_dump_mask = 0x00FFFFFF;
  EXPECT_TRUE(Comm::packet_dump_selected(0xF020F2B9));
  EXPECT_FALSE(Comm::packet_dump_selected(0xF021F2B9));
  opt::packet_dump_id = saved_id;
  opt::packet_dump_mask = saved_mask;
}

}  // namespace
