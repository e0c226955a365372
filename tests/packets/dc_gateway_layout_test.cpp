// The gateway drivers' packets lie where their readers expect them: the
// five DC packets and the two planter control packets.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_gateway_packets.h"
#include "packets/planter_control_gateway_packets.h"

namespace {

struct GatewayFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class GatewayLayoutTest : public testing::TestWithParam<GatewayFieldPlace> {};

TEST_P(GatewayLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcCanStatsPacket;
using ThreadComm::DcCanStatsRecord;
using ThreadComm::DcIncabDataPacket;
using ThreadComm::DcIncabEventPacket;
using ThreadComm::DcNominalSpacingPacket;
using ThreadComm::DcPeriphUpdateFailurePacket;
using ThreadComm::PlanterControlIncabStatusPacket;
using ThreadComm::PlanterControlSpacingPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, GatewayLayoutTest,
    testing::Values(
        GatewayFieldPlace{"data_time", offsetof(DcIncabDataPacket, header.time), 8},
        GatewayFieldPlace{"data_voltage", offsetof(DcIncabDataPacket, voltage), 16},
        GatewayFieldPlace{"data_velocity", offsetof(DcIncabDataPacket, radar_velocity), 20},
        GatewayFieldPlace{"data_pulses", offsetof(DcIncabDataPacket, pulses), 24},
        GatewayFieldPlace{"data_period", offsetof(DcIncabDataPacket, period_s), 28},
        GatewayFieldPlace{"data_present", offsetof(DcIncabDataPacket, present), 32},
        GatewayFieldPlace{"data_stable", offsetof(DcIncabDataPacket, stable), 33},
        GatewayFieldPlace{"data_switch", offsetof(DcIncabDataPacket, switch_status), 34},
        GatewayFieldPlace{"data_size", sizeof(DcIncabDataPacket), 36},
        GatewayFieldPlace{"can_bus_b", offsetof(DcCanStatsPacket, buses[1]), 23},
        GatewayFieldPlace{"can_bus_c", offsetof(DcCanStatsPacket, buses[2]), 30},
        GatewayFieldPlace{"can_error_rx", offsetof(DcCanStatsRecord, error_rx_x10), 3},
        GatewayFieldPlace{"can_utilisation", offsetof(DcCanStatsRecord, utilisation_x2), 5},
        GatewayFieldPlace{"can_size", sizeof(DcCanStatsPacket), 37},
        GatewayFieldPlace{"event_code", offsetof(DcIncabEventPacket, event_code), 16},
        GatewayFieldPlace{"event_value", offsetof(DcIncabEventPacket, value), 17},
        GatewayFieldPlace{"event_size", sizeof(DcIncabEventPacket), 21},
        GatewayFieldPlace{"spacing_row5", offsetof(DcNominalSpacingPacket, nominal[5]), 26},
        GatewayFieldPlace{"spacing_extra1", offsetof(DcNominalSpacingPacket, extra[1]), 30},
        GatewayFieldPlace{"spacing_flag", offsetof(DcNominalSpacingPacket, flag), 32},
        GatewayFieldPlace{"spacing_seconds", offsetof(DcNominalSpacingPacket, seconds), 36},
        GatewayFieldPlace{"spacing_smallest", offsetof(DcNominalSpacingPacket, smallest), 40},
        GatewayFieldPlace{"spacing_size", sizeof(DcNominalSpacingPacket), 48},
        GatewayFieldPlace{"failure_code", offsetof(DcPeriphUpdateFailurePacket, code), 16},
        GatewayFieldPlace{"failure_index", offsetof(DcPeriphUpdateFailurePacket, index), 20},
        GatewayFieldPlace{"failure_size", sizeof(DcPeriphUpdateFailurePacket), 24},
        GatewayFieldPlace{"status_velocity", offsetof(PlanterControlIncabStatusPacket, radar_velocity), 12},
        GatewayFieldPlace{"status_period", offsetof(PlanterControlIncabStatusPacket, period_s), 24},
        GatewayFieldPlace{"status_switch", offsetof(PlanterControlIncabStatusPacket, switch_status), 28},
        GatewayFieldPlace{"status_size", sizeof(PlanterControlIncabStatusPacket), 32},
        GatewayFieldPlace{"spacing_control_seconds", offsetof(PlanterControlSpacingPacket, seconds), 8},
        GatewayFieldPlace{"spacing_control_smallest", offsetof(PlanterControlSpacingPacket, smallest), 12},
        GatewayFieldPlace{"spacing_control_size", sizeof(PlanterControlSpacingPacket), 20}),
    [](const testing::TestParamInfo<GatewayFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
