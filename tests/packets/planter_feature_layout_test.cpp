// The planter-feature packets' fields lie where their readers expect them:
// the status to the data processing thread and the summary to the planter
// control thread.
#include "packets/planter_feature_packets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using ThreadComm::DcPlanterFeatureRow;
using ThreadComm::DcPlanterFeatureStatusPacket;
using ThreadComm::PlanterControlFeatureSummaryPacket;

// Serves three structs at once: the status packet, the row entry nested in it, and the summary
// packet. The prefixes status_, row_ and summary_ keep the case names unique where the structs
// share field names such as srm, kv or pdm.
struct FeatureFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

// Adds nothing to the gtest base; it exists so that the parameter type and the suite name are
// bound together for the table below.
class PlanterFeatureLayoutTest : public testing::TestWithParam<FeatureFieldPlace> {};

// Checks a single place per run. Row fields are measured from the start of the row entry, not of
// the packet, so a failure in one of them has to be added to the start of the row to find the byte
// in the message. For example, firmer at 12 in row 0 is packet byte 31 + 12 = 43.
TEST_P(PlanterFeatureLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// Fifteen single bytes fill 16 to 30 of the status packet, so the rows start at the odd byte 31. A
// row entry is 14 bytes, offsets 0 to 13, which puts row 54 at 31 + 14 * 54 = 787 and the end at
// 787 + 14 = 801. That size is only possible without tail padding. Adding a byte to the row entry
// would move row 54 by 54 bytes, while row 0 would stay in place, which is why both ends of the
// array are checked. The summary is 12 bytes long although its last checked field is at 8.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlanterFeatureLayoutTest,
    testing::Values(FeatureFieldPlace{"status_time", offsetof(DcPlanterFeatureStatusPacket, header.time), 8},
                    FeatureFieldPlace{"status_srm", offsetof(DcPlanterFeatureStatusPacket, srm), 16},
                    FeatureFieldPlace{"status_kv", offsetof(DcPlanterFeatureStatusPacket, kv), 17},
                    FeatureFieldPlace{"status_ed", offsetof(DcPlanterFeatureStatusPacket, ed), 18},
                    FeatureFieldPlace{"status_in", offsetof(DcPlanterFeatureStatusPacket, in), 19},
                    FeatureFieldPlace{"status_sb", offsetof(DcPlanterFeatureStatusPacket, sb), 20},
                    FeatureFieldPlace{"status_kdose", offsetof(DcPlanterFeatureStatusPacket, kdose), 21},
                    FeatureFieldPlace{"status_pc", offsetof(DcPlanterFeatureStatusPacket, pc), 22},
                    FeatureFieldPlace{"status_cpm", offsetof(DcPlanterFeatureStatusPacket, cpm), 23},
                    FeatureFieldPlace{"status_pdm", offsetof(DcPlanterFeatureStatusPacket, pdm), 24},
                    FeatureFieldPlace{"status_sdrm", offsetof(DcPlanterFeatureStatusPacket, sdrm), 25},
                    FeatureFieldPlace{"status_kssfr", offsetof(DcPlanterFeatureStatusPacket, kssfr), 26},
                    FeatureFieldPlace{"status_kssbc", offsetof(DcPlanterFeatureStatusPacket, kssbc), 27},
                    FeatureFieldPlace{"status_wprism", offsetof(DcPlanterFeatureStatusPacket, wprism), 28},
                    FeatureFieldPlace{"status_firmer", offsetof(DcPlanterFeatureStatusPacket, firmer), 29},
                    FeatureFieldPlace{"status_retrovel", offsetof(DcPlanterFeatureStatusPacket, retrovel), 30},
                    FeatureFieldPlace{"status_row0", offsetof(DcPlanterFeatureStatusPacket, rows[0]), 31},
                    FeatureFieldPlace{"status_row54", offsetof(DcPlanterFeatureStatusPacket, rows[54]), 31 + 14 * 54},
                    FeatureFieldPlace{"status_size", sizeof(DcPlanterFeatureStatusPacket), 801},
                    FeatureFieldPlace{"row_srm", offsetof(DcPlanterFeatureRow, srm), 0},
                    FeatureFieldPlace{"row_kv_down", offsetof(DcPlanterFeatureRow, kv_down), 1},
                    FeatureFieldPlace{"row_kv_lift", offsetof(DcPlanterFeatureRow, kv_lift), 2},
                    FeatureFieldPlace{"row_jc", offsetof(DcPlanterFeatureRow, jc), 3},
                    FeatureFieldPlace{"row_seed_sensor", offsetof(DcPlanterFeatureRow, seed_sensor), 4},
                    FeatureFieldPlace{"row_pdm", offsetof(DcPlanterFeatureRow, pdm), 5},
                    FeatureFieldPlace{"row_drive0", offsetof(DcPlanterFeatureRow, drive[0]), 6},
                    FeatureFieldPlace{"row_drive1", offsetof(DcPlanterFeatureRow, drive[1]), 7},
                    FeatureFieldPlace{"row_insecticide", offsetof(DcPlanterFeatureRow, insecticide), 8},
                    FeatureFieldPlace{"row_kdose0", offsetof(DcPlanterFeatureRow, kdose[0]), 9},
                    FeatureFieldPlace{"row_kdose1", offsetof(DcPlanterFeatureRow, kdose[1]), 10},
                    FeatureFieldPlace{"row_wprism", offsetof(DcPlanterFeatureRow, wprism), 11},
                    FeatureFieldPlace{"row_firmer", offsetof(DcPlanterFeatureRow, firmer), 12},
                    FeatureFieldPlace{"row_retrovel", offsetof(DcPlanterFeatureRow, retrovel), 13},
                    FeatureFieldPlace{"summary_present", offsetof(PlanterControlFeatureSummaryPacket, srm_present), 4},
                    FeatureFieldPlace{"summary_kv", offsetof(PlanterControlFeatureSummaryPacket, kv), 5},
                    FeatureFieldPlace{"summary_ed", offsetof(PlanterControlFeatureSummaryPacket, ed), 6},
                    FeatureFieldPlace{"summary_in", offsetof(PlanterControlFeatureSummaryPacket, in), 7},
                    FeatureFieldPlace{"summary_pc", offsetof(PlanterControlFeatureSummaryPacket, pc), 8},
                    FeatureFieldPlace{"summary_size", sizeof(PlanterControlFeatureSummaryPacket), 12}),
    [](const testing::TestParamInfo<FeatureFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
