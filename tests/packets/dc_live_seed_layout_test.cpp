// The live-seed packets' fields lie where the data processing thread reads them.
#include "packets/dc_live_seed_packets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

struct LiveSeedFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class LiveSeedLayoutTest : public testing::TestWithParam<LiveSeedFieldPlace> {};

TEST_P(LiveSeedLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcLiveSeedDataPacket;
using ThreadComm::DcLsLiveSeedPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, LiveSeedLayoutTest,
    testing::Values(
        LiveSeedFieldPlace{"data_time", offsetof(DcLiveSeedDataPacket, header.time), 8},
        LiveSeedFieldPlace{"data_flags_nominal_time", offsetof(DcLiveSeedDataPacket, flags_nominal_time), 16},
        LiveSeedFieldPlace{"data_nominal_distance", offsetof(DcLiveSeedDataPacket, nominal_distance_x4), 18},
        LiveSeedFieldPlace{"data_count", offsetof(DcLiveSeedDataPacket, count), 19},
        LiveSeedFieldPlace{"data_entries", offsetof(DcLiveSeedDataPacket, entries), 20},
        LiveSeedFieldPlace{"data_entry_size", sizeof(ThreadComm::LiveSeedDataEntry), 4},
        LiveSeedFieldPlace{"data_tail", offsetof(DcLiveSeedDataPacket, tail), 36},
        LiveSeedFieldPlace{"data_size", sizeof(DcLiveSeedDataPacket), 44},
        LiveSeedFieldPlace{"ls_time", offsetof(DcLsLiveSeedPacket, header.time), 8},
        LiveSeedFieldPlace{"ls_row_counts", offsetof(DcLsLiveSeedPacket, row_counts), 16},
        LiveSeedFieldPlace{"ls_entries", offsetof(DcLsLiveSeedPacket, entries), 32},
        LiveSeedFieldPlace{"ls_size", sizeof(DcLsLiveSeedPacket), 176}),
    [](const testing::TestParamInfo<LiveSeedFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
