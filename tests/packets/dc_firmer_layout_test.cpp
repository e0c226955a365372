// The soil-sensor table packets' fields lie where the data processing
// thread reads them.
#include "packets/dc_firmer_packets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

struct FirmerFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class FirmerTableLayoutTest : public testing::TestWithParam<FirmerFieldPlace> {};

TEST_P(FirmerTableLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcFirmerTablePacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, FirmerTableLayoutTest,
    testing::Values(FirmerFieldPlace{"type", offsetof(DcFirmerTablePacket, header.type), 0},
                    FirmerFieldPlace{"reserved", offsetof(DcFirmerTablePacket, header.reserved), 4},
                    FirmerFieldPlace{"time", offsetof(DcFirmerTablePacket, header.time), 8},
                    FirmerFieldPlace{"first_row", offsetof(DcFirmerTablePacket, rows[0]), 16},
                    FirmerFieldPlace{"second_row", offsetof(DcFirmerTablePacket, rows[1]), 24},
                    FirmerFieldPlace{"last_row", offsetof(DcFirmerTablePacket, rows[53]), 440},
                    FirmerFieldPlace{"size", sizeof(DcFirmerTablePacket), 448}),
    [](const testing::TestParamInfo<FirmerFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
