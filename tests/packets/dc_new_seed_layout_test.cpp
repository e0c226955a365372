// The new seed packets' fields lie where their readers expect them: the
// DC packet and the planter control summary.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_new_seed_packet.h"
#include "packets/planter_control_new_seed_packet.h"

namespace {

struct NewSeedFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class NewSeedLayoutTest : public testing::TestWithParam<NewSeedFieldPlace> {};

TEST_P(NewSeedLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcNewSeedPacket;
using ThreadComm::PlanterControlNewSeedPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, NewSeedLayoutTest,
    testing::Values(
        NewSeedFieldPlace{"time", offsetof(DcNewSeedPacket, header.time), 8},
        NewSeedFieldPlace{"window", offsetof(DcNewSeedPacket, window_s), 16},
        NewSeedFieldPlace{"seed_count", offsetof(DcNewSeedPacket, seed_count), 232},
        NewSeedFieldPlace{"seed_period", offsetof(DcNewSeedPacket, seed_period), 286},
        NewSeedFieldPlace{"status", offsetof(DcNewSeedPacket, status), 394},
        NewSeedFieldPlace{"population", offsetof(DcNewSeedPacket, population_div5), 448},
        NewSeedFieldPlace{"planting", offsetof(DcNewSeedPacket, planting), 664},
        NewSeedFieldPlace{"packet_window", offsetof(DcNewSeedPacket, packet_window_s), 668},
        NewSeedFieldPlace{"summary_value", offsetof(DcNewSeedPacket, summary_value), 672},
        NewSeedFieldPlace{"summary_level", offsetof(DcNewSeedPacket, summary_level), 676},
        NewSeedFieldPlace{"size", sizeof(DcNewSeedPacket), 680},
        NewSeedFieldPlace{"control_seconds", offsetof(PlanterControlNewSeedPacket, seconds), 4},
        NewSeedFieldPlace{"control_microseconds", offsetof(PlanterControlNewSeedPacket, microseconds), 8},
        NewSeedFieldPlace{"control_seed_count", offsetof(PlanterControlNewSeedPacket, seed_count), 12},
        NewSeedFieldPlace{"control_planting", offsetof(PlanterControlNewSeedPacket, planting), 66},
        NewSeedFieldPlace{"control_window", offsetof(PlanterControlNewSeedPacket, packet_window_s), 68},
        NewSeedFieldPlace{"control_summary_value", offsetof(PlanterControlNewSeedPacket, summary_value), 72},
        NewSeedFieldPlace{"control_summary_level", offsetof(PlanterControlNewSeedPacket, summary_level), 76},
        NewSeedFieldPlace{"control_size", sizeof(PlanterControlNewSeedPacket), 80}),
    [](const testing::TestParamInfo<NewSeedFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
