// The row-calculation packet's fields lie where the data processing thread
// reads them.
#include "packets/dc_row_calc_packet.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct FieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class RowCalcLayoutTest : public testing::TestWithParam<FieldPlace> {};

TEST_P(RowCalcLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcRowCalcPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, RowCalcLayoutTest,
    testing::Values(FieldPlace{"time", offsetof(DcRowCalcPacket, header.time), 8},
                    FieldPlace{"entries", offsetof(DcRowCalcPacket, entries), 80},
                    FieldPlace{"block_counts", offsetof(DcRowCalcPacket, block_counts), 512},
                    FieldPlace{"block_duration_ms", offsetof(DcRowCalcPacket, block_duration_ms), 620},
                    FieldPlace{"block_seeds", offsetof(DcRowCalcPacket, block_seeds), 728},
                    FieldPlace{"tail", offsetof(DcRowCalcPacket, tail), 782},
                    FieldPlace{"size", sizeof(DcRowCalcPacket), 784}),
    [](const testing::TestParamInfo<FieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
