// The InCab packet's lengths, CRCs and CAN message numbers.
#include "comm/framing/incab_packet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "support/debug_log_lines.h"

namespace {

class IncabPacketTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
};

TEST_F(IncabPacketTest, LengthFollowsTheDataLengthByte) {
  EXPECT_EQ(Comm::packet_length(incab_packet(0x2000003, {})), 8u);
  EXPECT_EQ(Comm::packet_length(incab_packet(0x2000003, WireBytes(8, 1))), 18u);
  EXPECT_EQ(Comm::packet_length(WireBytes{}), 8u);
}

TEST_F(IncabPacketTest, CompletionSetsStartByteAndBothCrcs) {
  WireBytes packet{0, 3, 0x09, 0, 0, 0x02, 0, 0, 0xD4, 0xA6, 0x01, 0, 0};
  ASSERT_TRUE(Comm::complete_incab_packet(packet));
  EXPECT_EQ(packet, (WireBytes{0xD4, 0x03, 0x09, 0x00, 0x00, 0x02, 0xEB, 0x2C, 0xD4, 0xA6, 0x01, 0x31, 0xD2}));
  EXPECT_TRUE(Comm::incab_header_crc_ok(packet));
  EXPECT_TRUE(Comm::incab_data_crc_ok(packet));
  packet[9] ^= 1;
  EXPECT_TRUE(Comm::incab_header_crc_ok(packet));
  EXPECT_FALSE(Comm::incab_data_crc_ok(packet));
}

TEST_F(IncabPacketTest, CompletionRefusesPacketsShorterThanAnnouncedOrTooLong) {
  WireBytes cut{0, 3, 0x09, 0, 0, 0x02, 0, 0, 0xD4, 0xA6};
  EXPECT_FALSE(Comm::complete_incab_packet(cut));
  EXPECT_EQ(cut[0], 0);
  WireBytes too_long(80, 0);
  too_long[1] = 65;
  EXPECT_FALSE(Comm::complete_incab_packet(too_long));
  EXPECT_FALSE(Comm::incab_data_crc_ok(WireBytes{0xD4, 3, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(IncabPacketTest, SetJ1939PgnWritesValidKeysAndRefusesOthers) {
  struct Case {
    uint32_t id;
    uint32_t key;
    uint32_t expected;
    bool warns;
  };
  const Case cases[] = {
      {0xF0200021, 0x1A9, 0xF420A921, false},  // PDU1 with data page: PF A9, bit 26, PS kept
      {0xF4200021, 0x0A9, 0xF020A921, false},  // PDU1 clears the data page
      {0xF4200000, 0xF2B9, 0xF020F2B9, false},  // PDU2 clears bit 26
      {0xF0200000, 0x1F000, 0xF420F000, false},
      {0xF0200000, 0x1EF, 0xF420EF00, false},  // the last PDU1 key with data page
      {0xF0201234, 240, 0xF0201234, true},
      {0xF0201234, 0x1F0, 0xF0201234, true},
      {0xF0201234, 0xEFFF, 0xF0201234, true},
      {0xF0201234, 0x20000, 0xF0201234, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id << " key " << c.key);
    WireBytes packet = incab_packet(c.id, {});
    Comm::set_j1939_pgn(packet, c.key);
    EXPECT_EQ(Comm::incab_id(packet), c.expected);
    char warning[64];
    std::snprintf(warning, sizeof warning, "Warning, invalid PGN: 0x%x\n", c.key);
    EXPECT_EQ(take_log_lines(), c.warns ? std::vector<std::string>{warning} : std::vector<std::string>{});
  }
}

TEST_F(IncabPacketTest, DestinationIsSetOnlyOnPdu1Ids) {
  WireBytes pdu1 = incab_packet(0xF020A900, {});
  Comm::set_j1939_destination(pdu1, 0x21);
  EXPECT_EQ(Comm::incab_id(pdu1), 0xF020A921u);
  WireBytes pdu2 = incab_packet(0xF020F2B9, {});
  Comm::set_j1939_destination(pdu2, 0x21);
  EXPECT_EQ(Comm::incab_id(pdu2), 0xF020F2B9u);
}

TEST_F(IncabPacketTest, IdFieldsAndKinds) {
  const uint32_t id = 0xFC20F2B9;
  EXPECT_EQ(Comm::incab_group(id), 15);
  EXPECT_EQ(Comm::incab_src_addr(id), 0x20);
  EXPECT_EQ(Comm::data_page(id), 1);
  EXPECT_EQ(Comm::can_bus(id), 1);
  EXPECT_EQ(Comm::can_key(id), 0x1F2B9u);
  EXPECT_EQ(Comm::with_can_bus(id, 0), 0xF420F2B9u);
  EXPECT_EQ(Comm::message_kind(id), Comm::MessageKind::kCan);
  EXPECT_EQ(Comm::message_kind(0x02000001), Comm::MessageKind::kIncab);
  EXPECT_EQ(Comm::message_kind(0x10000080), Comm::MessageKind::kTessikConnector);
  EXPECT_EQ(Comm::message_kind(0x11000080), Comm::MessageKind::kNimbrel);
  EXPECT_EQ(Comm::message_kind(0x12000080), Comm::MessageKind::kUnknown);
  EXPECT_EQ(Comm::message_kind(0x30000000), Comm::MessageKind::kUnknown);
}

TEST_F(IncabPacketTest, RequestedKeyFollowsThePduFormatAndDataPage) {
  struct Case {
    std::vector<uint8_t> data;
    std::optional<uint32_t> key;
  };
  const Case cases[] = {
      {{0x00, 0xB4, 0x00}, 0xB4u},           // PDU1: the specific byte does not count
      {{0x77, 0xC9, 0x01}, 0x1C9u},          // PDU1 on data page 1
      {{0xB9, 0xF2, 0x01}, 0x1F2B9u},        // PDU2 with the specific byte
      {{0xB9, 0xF2, 0xFE, 0x55}, 0xF2B9u},   // only bit 0 of the third byte; extra bytes ignored
      {{0xB9, 0xF2}, std::nullopt},          // too short
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    EXPECT_EQ(Comm::requested_number(c.data), c.key);
  }
}

}  // namespace

namespace {

struct WriteCanMessageCase {
  std::size_t packet_size;
  std::size_t data_size;
  int length;
};

TEST(WriteCanMessageTest, WritesGroup15MessagesThatFitAndNothingElse) {
  const WriteCanMessageCase cases[] = {
      {74, 0, 8}, {74, 8, 18}, {18, 8, 18}, {17, 8, 0}, {74, 64, 74}, {100, 65, 0}, {7, 0, 0},
  };
  for (const WriteCanMessageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.packet_size << " " << c.data_size);
    std::vector<uint8_t> packet(c.packet_size, 0xAA);
    std::vector<uint8_t> data(c.data_size);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(Comm::write_can_message(packet, 0xF2B1, data), c.length);
    if (c.length == 0) {
      EXPECT_EQ(packet, std::vector<uint8_t>(c.packet_size, 0xAA));
      continue;
    }
    const uint32_t id = Comm::incab_id(packet);
    EXPECT_EQ(Comm::incab_group(id), 15);
    EXPECT_EQ(Comm::can_key(id), 0xF2B1u);
    EXPECT_EQ(Comm::incab_src_addr(id), 0);
    const auto written = Comm::incab_data(packet);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), data);
  }
}

}  // namespace
