// The liquid status and diagnostics tables lie where the data processing
// thread reads them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_kdose_packets.h"

namespace {

struct LiquidPacketField {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class LiquidPacketLayoutTest : public testing::TestWithParam<LiquidPacketField> {};

TEST_P(LiquidPacketLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcLiquidDiagnosticsPacket;
using ThreadComm::DcLiquidStatusPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, LiquidPacketLayoutTest,
    testing::Values(
        LiquidPacketField{"status_time", offsetof(DcLiquidStatusPacket, header.time), 8},
        LiquidPacketField{"status_m0_p1", offsetof(DcLiquidStatusPacket, modules[0][1]), 24},
        LiquidPacketField{"status_m54_p1", offsetof(DcLiquidStatusPacket, modules[54][1]), 16 + 16 * 54 + 8},
        LiquidPacketField{"rates_p0_r0", offsetof(DcLiquidStatusPacket, products[0].rows[0]), 896},
        LiquidPacketField{"rates_p0_r0_gpa", offsetof(DcLiquidStatusPacket, products[0].rows[0].gallons_per_acre), 900},
        LiquidPacketField{"rates_p0_r0_gpm", offsetof(DcLiquidStatusPacket, products[0].rows[0].gallons_per_minute),
                          908},
        LiquidPacketField{"rates_p0_slot", offsetof(DcLiquidStatusPacket, products[0].flow_sensor_slot), 1760},
        LiquidPacketField{"rates_p1_r0", offsetof(DcLiquidStatusPacket, products[1].rows[0]), 896 + 868},
        LiquidPacketField{"rates_p1_slot", offsetof(DcLiquidStatusPacket, products[1].flow_sensor_slot), 1760 + 868},
        LiquidPacketField{"status_size", sizeof(DcLiquidStatusPacket), 2632},
        LiquidPacketField{"diag_time", offsetof(DcLiquidDiagnosticsPacket, header.time), 8},
        LiquidPacketField{"diag_pump_p1", offsetof(DcLiquidDiagnosticsPacket, pump[1]), 24},
        LiquidPacketField{"diag_percent_p1", offsetof(DcLiquidDiagnosticsPacket, pump_percent[1]), 36},
        LiquidPacketField{"diag_m0_p0", offsetof(DcLiquidDiagnosticsPacket, modules[0][0]), 40},
        LiquidPacketField{"diag_m54_p1", offsetof(DcLiquidDiagnosticsPacket, modules[54][1]), 40 + 16 * 54 + 8},
        LiquidPacketField{"diag_size", sizeof(DcLiquidDiagnosticsPacket), 920}),
    [](const testing::TestParamInfo<LiquidPacketField>& param_info) { return std::string(param_info.param.name); });

}  // namespace
