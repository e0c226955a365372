// The Tessik Connector packets' fields lie where their readers take them:
// the data processing thread, the planter control thread and the command
// handler.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/comm_in_tk_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_tk_packets.h"
#include "packets/planter_control_connector_seeds_packet.h"

namespace {

// Holds one expectation on a packet, a record or a plain size constant. Both numbers are
// std::size_t, so sizeof, offsetof and literals compare without a signedness mismatch.
struct TkFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class TkLayoutTest : public testing::TestWithParam<TkFieldPlace> {};

// Compares two values already fixed at compile time; no packet is built or sent, so a failure
// always means a layout or a constant changed, never a fault in the code that fills the packets.
TEST_P(TkLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using namespace ThreadComm;

// The first two rows belong together: the calc times are laid over the reserved bytes of the row
// calc packet, so they must have exactly the size of that reserve, and the reserve must start at
// byte 16. If either drifted, the times would run into the neighbouring fields or be read from the
// wrong place. The row status packet ends with its one-byte flags at 286 and has the odd size 287,
// so it must stay free of tail padding. In the startup record the channel codes have 178 - 66 =
// 112 bytes before the name.
INSTANTIATE_TEST_SUITE_P(
    Fields, TkLayoutTest,
    testing::Values(
        TkFieldPlace{"calc_times_fill_row_calc_reserve", sizeof(DcTkRowCalcTimes), sizeof(DcRowCalcPacket::reserved)},
        TkFieldPlace{"calc_times_at", offsetof(DcRowCalcPacket, reserved), 16},
        TkFieldPlace{"new_seed_flag", offsetof(DcTkNewSeedPacket, flag), 394},
        TkFieldPlace{"new_seed_highest_tier", offsetof(DcTkNewSeedPacket, highest_tier), 404},
        TkFieldPlace{"new_seed_size", sizeof(DcTkNewSeedPacket), 408},
        TkFieldPlace{"row_status_flags", offsetof(DcTkRowStatusPacket, flags), 286},
        TkFieldPlace{"row_status_size", sizeof(DcTkRowStatusPacket), 287},
        TkFieldPlace{"singulation_size", sizeof(DcTkSingulationPacket), 124},
        TkFieldPlace{"live_seed_count", offsetof(DcTkLiveSeedDataPacket, count), 19},
        TkFieldPlace{"live_seed_size", sizeof(DcTkLiveSeedDataPacket), 44},
        TkFieldPlace{"snapshot_body", kTkSnapshotBodySize, 256'024},
        TkFieldPlace{"snapshot_status_size", sizeof(DcTkSnapshotStatusPacket), 28},
        TkFieldPlace{"rum_status_channels", offsetof(DcRumUpdateStatusPacket, channel_bytes), 88},
        TkFieldPlace{"rum_status_size", sizeof(DcRumUpdateStatusPacket), 152},
        TkFieldPlace{"voltage_current_x10", offsetof(DcTkVoltagePacket, current_x10), 28},
        TkFieldPlace{"voltage_size", sizeof(DcTkVoltagePacket), 32},
        TkFieldPlace{"transitions_size", sizeof(DcTkSeedTransitionsPacket), 64},
        TkFieldPlace{"peak_spacing_size", sizeof(DcTkPeakNominalSpacingPacket), 20},
        TkFieldPlace{"startup_channel_codes", offsetof(TkStartupRecord, channel_codes), 66},
        TkFieldPlace{"startup_name", offsetof(TkStartupRecord, data_set_name), 178},
        TkFieldPlace{"startup_size", sizeof(TkStartupRecord), 188},
        TkFieldPlace{"planter_control_new_seeds", offsetof(PlanterControlConnectorSeedsPacket, new_seeds), 4}),
    [](const testing::TestParamInfo<TkFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
