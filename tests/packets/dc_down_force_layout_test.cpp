// The down-force tables' and the down-force control record's fields lie
// where the data processing thread reads them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_down_force_packets.h"

namespace {

struct DownForceField {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class DownForceLayoutTest : public testing::TestWithParam<DownForceField> {};

TEST_P(DownForceLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcAdfDataPacket;
using ThreadComm::DcDownForceStatusPacket;
using ThreadComm::DcKvControlPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, DownForceLayoutTest,
    testing::Values(DownForceField{"adf_time", offsetof(DcAdfDataPacket, header.time), 8},
                    DownForceField{"adf_row0", offsetof(DcAdfDataPacket, values[0]), 16},
                    DownForceField{"adf_row53", offsetof(DcAdfDataPacket, values[53]), 122},
                    DownForceField{"adf_size", sizeof(DcAdfDataPacket), 124},
                    DownForceField{"status_time", offsetof(DcDownForceStatusPacket, header.time), 8},
                    DownForceField{"status_row0", offsetof(DcDownForceStatusPacket, statuses[0]), 16},
                    DownForceField{"status_row53", offsetof(DcDownForceStatusPacket, statuses[53]), 69},
                    DownForceField{"status_size", sizeof(DcDownForceStatusPacket), 70},
                    DownForceField{"control_time", offsetof(DcKvControlPacket, header.time), 8},
                    DownForceField{"control_enabled", offsetof(DcKvControlPacket, enabled), 16},
                    DownForceField{"control_size", sizeof(DcKvControlPacket), 20}),
    [](const testing::TestParamInfo<DownForceField>& param_info) { return std::string(param_info.param.name); });

}  // namespace
