// The display-unit gateway's packets lie where the data processing thread
// reads them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_dug_packets.h"

namespace {

struct DugFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class DugLayoutTest : public testing::TestWithParam<DugFieldPlace> {};

TEST_P(DugLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcDugStatusPacket;
using ThreadComm::DcDugVersionsPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, DugLayoutTest,
    testing::Values(DugFieldPlace{"versions_software", offsetof(DcDugVersionsPacket, software), 16},
                    DugFieldPlace{"versions_bootloader", offsetof(DcDugVersionsPacket, bootloader), 19},
                    DugFieldPlace{"versions_hardware", offsetof(DcDugVersionsPacket, hardware), 21},
                    DugFieldPlace{"versions_size", sizeof(DcDugVersionsPacket), 22},
                    DugFieldPlace{"status_byte0", offsetof(DcDugStatusPacket, byte0), 16},
                    DugFieldPlace{"status_byte1", offsetof(DcDugStatusPacket, byte1), 17},
                    DugFieldPlace{"status_value0", offsetof(DcDugStatusPacket, values[0]), 18},
                    DugFieldPlace{"status_value3", offsetof(DcDugStatusPacket, values[3]), 30},
                    DugFieldPlace{"status_size", sizeof(DcDugStatusPacket), 34}),
    [](const testing::TestParamInfo<DugFieldPlace>& place) { return std::string(place.param.name); });

}  // namespace
