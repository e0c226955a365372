// The test stand's packets' fields lie where the data processing thread reads them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_cx_packets.h"

namespace {

struct CxFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class CxLayoutTest : public testing::TestWithParam<CxFieldPlace> {};

TEST_P(CxLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcCxDataPacket;
using ThreadComm::DcCxLiveSeedPacket;

INSTANTIATE_TEST_SUITE_P(Fields, CxLayoutTest,
                         testing::Values(CxFieldPlace{"data_time", offsetof(DcCxDataPacket, header.time), 8},
                                         CxFieldPlace{"data_status", offsetof(DcCxDataPacket, status), 16},
                                         CxFieldPlace{"data_carried_word", offsetof(DcCxDataPacket, carried_word), 32},
                                         CxFieldPlace{"data_carried_byte", offsetof(DcCxDataPacket, carried_byte), 34},
                                         CxFieldPlace{"data_size", sizeof(DcCxDataPacket), 36},
                                         CxFieldPlace{"live_time", offsetof(DcCxLiveSeedPacket, header.time), 8},
                                         CxFieldPlace{"live_count_a", offsetof(DcCxLiveSeedPacket, count_a), 16},
                                         CxFieldPlace{"live_entries_a", offsetof(DcCxLiveSeedPacket, entries_a), 20},
                                         CxFieldPlace{"live_count_b", offsetof(DcCxLiveSeedPacket, count_b), 95},
                                         CxFieldPlace{"live_entries_b", offsetof(DcCxLiveSeedPacket, entries_b), 99},
                                         CxFieldPlace{"live_size", sizeof(DcCxLiveSeedPacket), 174}),
                         [](const testing::TestParamInfo<CxFieldPlace>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
