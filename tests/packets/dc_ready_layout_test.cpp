// The readiness packets' fields lie where the data processing thread reads
// them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_ready_packets.h"

namespace {

struct ReadyFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class ReadyLayoutTest : public testing::TestWithParam<ReadyFieldPlace> {};

TEST_P(ReadyLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcReadyPacket;
using ThreadComm::DcSrmInfoPacket;
using ThreadComm::DcTkInfoPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, ReadyLayoutTest,
    testing::Values(ReadyFieldPlace{"ready_time", offsetof(DcReadyPacket, header.time), 8},
                    ReadyFieldPlace{"ready_record", offsetof(DcReadyPacket, record), 16},
                    ReadyFieldPlace{"ready_flags", offsetof(DcReadyPacket, flags), 70},
                    ReadyFieldPlace{"ready_source", offsetof(DcReadyPacket, source), 71},
                    ReadyFieldPlace{"ready_size", sizeof(DcReadyPacket), 72},
                    ReadyFieldPlace{"tk_info_time", offsetof(DcTkInfoPacket, header.time), 8},
                    ReadyFieldPlace{"tk_info", offsetof(DcTkInfoPacket, info), 16},
                    ReadyFieldPlace{"tk_info_size", sizeof(DcTkInfoPacket), 88},
                    ReadyFieldPlace{"srm_info_time", offsetof(DcSrmInfoPacket, header.time), 8},
                    ReadyFieldPlace{"srm_info", offsetof(DcSrmInfoPacket, info), 16},
                    ReadyFieldPlace{"srm_info_size", sizeof(DcSrmInfoPacket), 72}),
    [](const testing::TestParamInfo<ReadyFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
