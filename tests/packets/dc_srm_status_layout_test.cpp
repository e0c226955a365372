// The module status table and the speed-source packet lie where their
// readers look.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_srm_status_packet.h"
#include "packets/planter_control_srm_status_packet.h"

namespace {

// Pairs a measured offset or size with its literal counterpart. The name becomes the last part of
// the gtest case name, so it must be unique in the table and hold just letters, digits and
// underscores.
struct SrmStatusField {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class SrmStatusLayoutTest : public testing::TestWithParam<SrmStatusField> {};

TEST_P(SrmStatusLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcSrmStatusPacket;
using ThreadComm::PlanterControlSrmStatusPacket;

// A module entry takes 6 bytes: four single bytes at 16 to 19, then the speed at 20. Module 54
// therefore starts at 16 + 54 * 6 = 340, and the size of 346 leaves no tail padding after it. The
// speed-source packet uses one byte per row, so row 53 lies at 12 + 53 = 65. Its size is 68, two
// bytes past that last row, so a size computed from the rows alone would be wrong.
INSTANTIATE_TEST_SUITE_P(
    Fields, SrmStatusLayoutTest,
    testing::Values(
        SrmStatusField{"table_time", offsetof(DcSrmStatusPacket, header.time), 8},
        SrmStatusField{"table_module0", offsetof(DcSrmStatusPacket, modules[0]), 16},
        SrmStatusField{"table_module0_p", offsetof(DcSrmStatusPacket, modules[0].p_percent), 17},
        SrmStatusField{"table_module0_c", offsetof(DcSrmStatusPacket, modules[0].c_percent), 18},
        SrmStatusField{"table_module0_source", offsetof(DcSrmStatusPacket, modules[0].source_and_stale), 19},
        SrmStatusField{"table_module0_speed", offsetof(DcSrmStatusPacket, modules[0].ground_speed_fps_x100), 20},
        SrmStatusField{"table_module54", offsetof(DcSrmStatusPacket, modules[54]), 16 + 54 * 6},
        SrmStatusField{"table_size", sizeof(DcSrmStatusPacket), 346},
        SrmStatusField{"speed_seconds", offsetof(PlanterControlSrmStatusPacket, seconds), 4},
        SrmStatusField{"speed_microseconds", offsetof(PlanterControlSrmStatusPacket, microseconds), 8},
        SrmStatusField{"speed_row0", offsetof(PlanterControlSrmStatusPacket, speed_source[0]), 12},
        SrmStatusField{"speed_row53", offsetof(PlanterControlSrmStatusPacket, speed_source[53]), 65},
        SrmStatusField{"speed_size", sizeof(PlanterControlSrmStatusPacket), 68}),
    [](const testing::TestParamInfo<SrmStatusField>& param_info) { return std::string(param_info.param.name); });

}  // namespace
