// The strain sensor's status and voltage tables lie where the data
// processing thread reads them.
#include "packets/dc_retrovel_packets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

struct RetrovelFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class RetrovelTableLayoutTest : public testing::TestWithParam<RetrovelFieldPlace> {};

TEST_P(RetrovelTableLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcRetrovelDiagnosticsPacket;
using ThreadComm::DcRetrovelStatusPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, RetrovelTableLayoutTest,
    testing::Values(
        RetrovelFieldPlace{"status_type", offsetof(DcRetrovelStatusPacket, header.type), 0},
        RetrovelFieldPlace{"status_reserved", offsetof(DcRetrovelStatusPacket, header.reserved), 4},
        RetrovelFieldPlace{"status_time", offsetof(DcRetrovelStatusPacket, header.time), 8},
        RetrovelFieldPlace{"status_first_row", offsetof(DcRetrovelStatusPacket, rows[0]), 16},
        RetrovelFieldPlace{"status_second_row", offsetof(DcRetrovelStatusPacket, rows[1]), 24},
        RetrovelFieldPlace{"status_last_row", offsetof(DcRetrovelStatusPacket, rows[53]), 440},
        RetrovelFieldPlace{"status_size", sizeof(DcRetrovelStatusPacket), 448},
        RetrovelFieldPlace{"diagnostics_type", offsetof(DcRetrovelDiagnosticsPacket, header.type), 0},
        RetrovelFieldPlace{"diagnostics_reserved", offsetof(DcRetrovelDiagnosticsPacket, header.reserved), 4},
        RetrovelFieldPlace{"diagnostics_time", offsetof(DcRetrovelDiagnosticsPacket, header.time), 8},
        RetrovelFieldPlace{"diagnostics_first_row", offsetof(DcRetrovelDiagnosticsPacket, rows[0]), 16},
        RetrovelFieldPlace{"diagnostics_second_row", offsetof(DcRetrovelDiagnosticsPacket, rows[1]), 19},
        RetrovelFieldPlace{"diagnostics_last_row", offsetof(DcRetrovelDiagnosticsPacket, rows[53]), 175},
        RetrovelFieldPlace{"diagnostics_size", sizeof(DcRetrovelDiagnosticsPacket), 178}),
    [](const testing::TestParamInfo<RetrovelFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
