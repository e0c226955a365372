// The message-id name tables and the packet description.
#include "comm/framing/message_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

TEST(MessageNamesTest, TablesAreOrderedUniqueAndComplete) {
  struct Case {
    Comm::NameTable table;
    std::size_t size;
  };
  for (const Case c : {Case{Comm::NameTable::kIncab, 15}, Case{Comm::NameTable::kTessikConnector, 42},
                       Case{Comm::NameTable::kNimbrel, 13}, Case{Comm::NameTable::kCan, 167}}) {
    SCOPED_TRACE(static_cast<int>(c.table));
    const auto entries = Comm::name_table(c.table);
    EXPECT_EQ(entries.size(), c.size);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_FALSE(std::string(entries[i].name).empty());
      if (i > 0) {
        EXPECT_LT(entries[i - 1].key, entries[i].key) << entries[i].name;
      }
      EXPECT_EQ(Comm::message_name({entries[i].key, c.table}), entries[i].name);
    }
  }
  EXPECT_TRUE(Comm::name_table(Comm::NameTable::kNone).empty());
}

TEST(MessageNamesTest, KeysEnteredTwiceCarryTheLaterName) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0x00, "INCAB_PGN_CAN_RESET_PERIPHERAL"},    {0xEA, "PGN_DU_SRM_HighSpeedData"},
      {0xC5, "PGN_SRM_DU_KvAirPurgeTestResponse"}, {0xD2, "PGN_SRM_DU_GyroOffset"},
      {0x1D0, "PGN_UCM_SRM_CNHStatus"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(Comm::message_name({key, Comm::NameTable::kCan}), name);
}

TEST(MessageNamesTest, DescribesPacketsByKeyAndTable) {
  struct Case {
    uint32_t id;
    WireBytes data;
    bool omap;
    uint32_t key;
    std::string text;
  };
  const Case cases[] = {
      {0xF020F2B9, {}, false, 0xF2B9, "message_type = 0xf020f2b9, PGN_SRM_SeedData "},
      {0xF420F2B9, {}, false, 0x1F2B9, "message_type = 0xf420f2b9,  "},
      {0xF000A921, {}, false, 0xA9, "message_type = 0xf000a921, PGN_DU_SRM_kRotorConfig "},
      {0xF400A921, {}, false, 0x1A9, "message_type = 0xf400a921, PGN_DU_SRM_LiquidOverride "},
      {0x1000009D, {}, false, 0x9D, "message_type = 0x1000009d, INCAB_PGN_485_TK_SEND_GM_FIRMWARE "},
      {0x11000086, {}, false, 0x86, "message_type = 0x11000086, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER "},
      {0x1200009D, {}, false, 0x1200009D, "message_type = 0x1200009d,  "},
      {0x02000001, {}, false, 0x2000001, "message_type = 0x02000001, INCAB_PGN_SET_INCAB_GPS_VELOCITY "},
      {0x02010001, {}, false, 0x2010001, "message_type = 0x02010001,  "},  // src_addr is part of the key
      {0x0000F2B9, {}, true, 0xF2B9, "message_type = 0x0000f2b9, PGN_SRM_SeedData "},
      {0xF020EA21, {0xB9, 0xF2, 0x00}, false, 0xEA,
       "message_type = 0xf020ea21, PGN_DU_SRM_HighSpeedData PGN_SRM_SeedData"},
      {0xF020EA21, {0x00, 0xA9, 0x01}, false, 0xEA,
       "message_type = 0xf020ea21, PGN_DU_SRM_HighSpeedData PGN_DU_SRM_LiquidOverride"},
      {0xF020EA21, {0xB9, 0xF2}, false, 0xEA, "message_type = 0xf020ea21, PGN_DU_SRM_HighSpeedData "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedOption omap(opt::omap, c.omap ? 1 : 0);
    const Comm::PacketDescription description = Comm::describe_packet_id(incab_packet(c.id, c.data));
    EXPECT_EQ(description.text, c.text);
    EXPECT_EQ(description.key.value, c.key);
  }
}

TEST(MessageNamesTest, DescribesPacketsTooShortToHoldAnId) {
  EXPECT_EQ(Comm::describe_packet_id(WireBytes{0xD4, 0}).text, "message_type = 0x00000000, FIXME ");
}

}  // namespace
