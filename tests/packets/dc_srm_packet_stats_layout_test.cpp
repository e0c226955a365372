// The message-rate packet's fields lie where the data processing thread reads them.
#include "packets/dc_srm_packet_stats_packet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// One row of the offset table: actual is what the compiler lays out, expected is the byte the
// reader counts on, written by hand so that it can't follow a change to the struct.
struct StatsFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class SrmPacketStatsLayoutTest : public testing::TestWithParam<StatsFieldPlace> {};

TEST_P(SrmPacketStatsLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcSrmPacketStatsPacket;

// Rates start at byte 16 with two 2-byte values per module, so module 1 begins at 16 + 4 = 20 and
// the second value of module 54 lies at 16 + 54 * 4 + 2 = 234. The size of 236 ends right behind
// it, which holds the table to 55 modules.
INSTANTIATE_TEST_SUITE_P(
    Fields, SrmPacketStatsLayoutTest,
    testing::Values(StatsFieldPlace{"type", offsetof(DcSrmPacketStatsPacket, type), 0},
                    StatsFieldPlace{"reserved", offsetof(DcSrmPacketStatsPacket, reserved), 4},
                    StatsFieldPlace{"rates", offsetof(DcSrmPacketStatsPacket, rates), 16},
                    StatsFieldPlace{"module_1_identify", offsetof(DcSrmPacketStatsPacket, rates[1][0]), 20},
                    StatsFieldPlace{"module_54_monitor", offsetof(DcSrmPacketStatsPacket, rates[54][1]), 234},
                    StatsFieldPlace{"size", sizeof(DcSrmPacketStatsPacket), 236}),
    [](const testing::TestParamInfo<StatsFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
