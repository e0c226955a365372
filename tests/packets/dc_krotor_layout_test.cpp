// The electric drive packets' fields lie where their readers expect them:
// the three DC packets and the planter control drive status.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_krotor_packets.h"
#include "packets/planter_control_edrive_status_packet.h"

namespace {

struct KrotorFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class KrotorLayoutTest : public testing::TestWithParam<KrotorFieldPlace> {};

TEST_P(KrotorLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcKrotorDiagnosticsEntry;
using ThreadComm::DcKrotorDiagnosticsPacket;
using ThreadComm::DcKrotorPerformanceEntry;
using ThreadComm::DcKrotorPerformancePacket;
using ThreadComm::DcKrotorStatusEntry;
using ThreadComm::DcKrotorStatusPacket;
using ThreadComm::PlanterControlEdriveEntry;
using ThreadComm::PlanterControlEdriveStatusPacket;

INSTANTIATE_TEST_SUITE_P(
    Fields, KrotorLayoutTest,
    testing::Values(
        KrotorFieldPlace{"status_time", offsetof(DcKrotorStatusPacket, header.time), 8},
        KrotorFieldPlace{"status_entries", offsetof(DcKrotorStatusPacket, entries), 16},
        KrotorFieldPlace{"status_module1_group2", offsetof(DcKrotorStatusPacket, entries[1][2]), 16 + 5 * 6},
        KrotorFieldPlace{"status_commanded", offsetof(DcKrotorStatusEntry, commanded_rps_x100), 2},
        KrotorFieldPlace{"status_actual", offsetof(DcKrotorStatusEntry, actual_rps_x100), 4},
        KrotorFieldPlace{"status_size", sizeof(DcKrotorStatusPacket), 1006},
        KrotorFieldPlace{"diagnostics_module1_group2", offsetof(DcKrotorDiagnosticsPacket, entries[1][2]), 16 + 5 * 12},
        KrotorFieldPlace{"diagnostics_stability", offsetof(DcKrotorDiagnosticsEntry, stability_x1000), 2},
        KrotorFieldPlace{"diagnostics_current", offsetof(DcKrotorDiagnosticsEntry, current_x100), 4},
        KrotorFieldPlace{"diagnostics_voltage", offsetof(DcKrotorDiagnosticsEntry, voltage_x10), 6},
        KrotorFieldPlace{"diagnostics_duty", offsetof(DcKrotorDiagnosticsEntry, duty_halves), 8},
        KrotorFieldPlace{"diagnostics_events", offsetof(DcKrotorDiagnosticsEntry, events), 10},
        KrotorFieldPlace{"diagnostics_size", sizeof(DcKrotorDiagnosticsPacket), 1996},
        KrotorFieldPlace{"performance_row1_group1", offsetof(DcKrotorPerformancePacket, entries[1][1]), 16 + 3 * 6},
        KrotorFieldPlace{"performance_perf3", offsetof(DcKrotorPerformanceEntry, perf3), 1},
        KrotorFieldPlace{"performance_perf4", offsetof(DcKrotorPerformanceEntry, perf4), 2},
        KrotorFieldPlace{"performance_perf5", offsetof(DcKrotorPerformanceEntry, perf5), 4},
        KrotorFieldPlace{"performance_size", sizeof(DcKrotorPerformancePacket), 664},
        KrotorFieldPlace{"control_seconds", offsetof(PlanterControlEdriveStatusPacket, seconds), 4},
        KrotorFieldPlace{"control_microseconds", offsetof(PlanterControlEdriveStatusPacket, microseconds), 8},
        KrotorFieldPlace{"control_row1_group2", offsetof(PlanterControlEdriveStatusPacket, entries[1][2]), 12 + 5 * 4},
        KrotorFieldPlace{"control_actual", offsetof(PlanterControlEdriveEntry, actual_rps_x100), 2},
        KrotorFieldPlace{"control_size", sizeof(PlanterControlEdriveStatusPacket), 660}),
    [](const testing::TestParamInfo<KrotorFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
