// The control module's reports and its planter-control packet lie where
// their readers look.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_cpm_packets.h"
#include "packets/planter_control_cpm_packet.h"

namespace {

// One place to check. Both numbers are counted in bytes, and actual holds either an offset or, in
// the rows whose name ends in _size, the size of a whole packet.
struct CpmFieldPlace {
  // Also becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits and underscores only.
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

// Each place runs as a test of its own, so one moved field is reported by name and does not hide
// the others.
class CpmPacketLayoutTest : public testing::TestWithParam<CpmFieldPlace> {};

TEST_P(CpmPacketLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcCpmAccelsPacket;
using ThreadComm::DcCpmAdfStatusPacket;
using ThreadComm::DcCpmAppliedForcePacket;
using ThreadComm::DcCpmPcsStatusPacket;
using ThreadComm::DcCpmStatusPacket;
using ThreadComm::DcCpmTrueSpeedPacket;
using ThreadComm::DcCpmVacCcsStatusPacket;
using ThreadComm::DcCpmWheelWeightPacket;
using ThreadComm::PlanterControlCpmPacket;

// The expected numbers are written out, not computed, so a changed type or an inserted field fails
// here. In the accels packet the last of five two-byte words lies at 16 + 4 * 2 = 24 and the
// packet ends at 26; the eighth wheel weight lies at 16 + 7 * 2 = 30. A size is always a multiple
// of the alignment, so the odd sizes 21, 23 and 33 hold only while those packets are laid out
// without padding. Checking sizes as well as offsets catches bytes added at the end.
INSTANTIATE_TEST_SUITE_P(
    Fields, CpmPacketLayoutTest,
    testing::Values(CpmFieldPlace{"true_speed_time", offsetof(DcCpmTrueSpeedPacket, header.time), 8},
                    CpmFieldPlace{"true_speed_words", offsetof(DcCpmTrueSpeedPacket, words), 16},
                    CpmFieldPlace{"true_speed_status", offsetof(DcCpmTrueSpeedPacket, status), 22},
                    CpmFieldPlace{"true_speed_size", sizeof(DcCpmTrueSpeedPacket), 23},
                    CpmFieldPlace{"accels_last_word", offsetof(DcCpmAccelsPacket, words[4]), 24},
                    CpmFieldPlace{"accels_size", sizeof(DcCpmAccelsPacket), 26},
                    CpmFieldPlace{"adf_commanded", offsetof(DcCpmAdfStatusPacket, commanded_lift_force), 16},
                    CpmFieldPlace{"adf_applied", offsetof(DcCpmAdfStatusPacket, applied_down_force), 20},
                    CpmFieldPlace{"adf_supply", offsetof(DcCpmAdfStatusPacket, supply_pressure), 24},
                    CpmFieldPlace{"adf_status_value", offsetof(DcCpmAdfStatusPacket, status_value), 28},
                    CpmFieldPlace{"adf_status", offsetof(DcCpmAdfStatusPacket, status), 32},
                    CpmFieldPlace{"adf_size", sizeof(DcCpmAdfStatusPacket), 33},
                    CpmFieldPlace{"wheel_last_weight", offsetof(DcCpmWheelWeightPacket, weights[7]), 30},
                    CpmFieldPlace{"wheel_size", sizeof(DcCpmWheelWeightPacket), 32},
                    CpmFieldPlace{"applied_right", offsetof(DcCpmAppliedForcePacket, right_wing_force), 20},
                    CpmFieldPlace{"applied_hitch", offsetof(DcCpmAppliedForcePacket, hitch_force), 24},
                    CpmFieldPlace{"applied_size", sizeof(DcCpmAppliedForcePacket), 28},
                    CpmFieldPlace{"pcs_fields", offsetof(DcCpmPcsStatusPacket, fields), 16},
                    CpmFieldPlace{"pcs_size", sizeof(DcCpmPcsStatusPacket), 21},
                    CpmFieldPlace{"vac_flags", offsetof(DcCpmVacCcsStatusPacket, flags), 16},
                    CpmFieldPlace{"vac_second_value", offsetof(DcCpmVacCcsStatusPacket, values[1]), 24},
                    CpmFieldPlace{"vac_size", sizeof(DcCpmVacCcsStatusPacket), 28},
                    CpmFieldPlace{"status_size", sizeof(DcCpmStatusPacket), 16},
                    CpmFieldPlace{"planter_control_time", offsetof(PlanterControlCpmPacket, time_us), 8},
                    CpmFieldPlace{"planter_control_speed", offsetof(PlanterControlCpmPacket, ground_speed_mm_per_s),
                                  16},
                    CpmFieldPlace{"planter_control_lift", offsetof(PlanterControlCpmPacket, lift), 18},
                    CpmFieldPlace{"planter_control_size", sizeof(PlanterControlCpmPacket), 24}),
    [](const testing::TestParamInfo<CpmFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
