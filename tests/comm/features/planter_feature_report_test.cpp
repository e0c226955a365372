// What the planter-feature record sends: the log symbols, each feature's
// code in its own byte of the status packet, the summary packet and the
// log line.
#include "comm/features/planter_feature_report.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Comm::FeatureEntry;
using Comm::PlanterFeatures;

struct FeatureSymbolCase {
  bool expected;
  bool present;
  bool confirmed;
  char symbol;
};

TEST(PlanterFeatureReportTest, SymbolShowsTheThreeFlags) {
  const FeatureSymbolCase cases[] = {
      {true, true, true, '1'},  {false, true, true, '!'},  {true, false, true, 'X'},  {false, false, true, '0'},
      {true, true, false, '+'}, {false, true, false, '+'}, {true, false, false, '~'}, {false, false, false, '-'},
  };
  for (const FeatureSymbolCase& c : cases) {
    FeatureEntry entry;
    entry.expected = c.expected;
    entry.present = c.present;
    entry.confirmed = c.confirmed;
    SCOPED_TRACE(testing::Message() << c.expected << c.present << c.confirmed);
    EXPECT_EQ(Comm::feature_symbol(entry), c.symbol);
    EXPECT_EQ(entry.code(), (c.expected ? 1 : 0) | (c.present ? 2 : 0) | (c.confirmed ? 4 : 0));
  }
}

struct FeatureCodePlace {
  const char* name;
  std::function<FeatureEntry&(PlanterFeatures&)> entry;
  int offset;  // -1: in no byte of the packet
};

constexpr int kReportRow = 9;
constexpr int kReportRowBase = 31 + 14 * kReportRow;

TEST(PlanterFeatureReportTest, StatusPacketHoldsEachCodeInItsOwnByte) {
  const FeatureCodePlace places[] = {
      {"SRM", [](PlanterFeatures& f) -> FeatureEntry& { return f.srm; }, 16},
      {"KV", [](PlanterFeatures& f) -> FeatureEntry& { return f.kv; }, 17},
      {"ED", [](PlanterFeatures& f) -> FeatureEntry& { return f.ed; }, 18},
      {"IN", [](PlanterFeatures& f) -> FeatureEntry& { return f.in; }, 19},
      {"SB", [](PlanterFeatures& f) -> FeatureEntry& { return f.sb; }, 20},
      {"KDOSE", [](PlanterFeatures& f) -> FeatureEntry& { return f.kdose; }, 21},
      {"PC", [](PlanterFeatures& f) -> FeatureEntry& { return f.pc; }, 22},
      {"CPM", [](PlanterFeatures& f) -> FeatureEntry& { return f.cpm; }, 23},
      {"PDM", [](PlanterFeatures& f) -> FeatureEntry& { return f.pdm; }, 24},
      {"SDRM", [](PlanterFeatures& f) -> FeatureEntry& { return f.sdrm; }, 25},
      {"KSSFR", [](PlanterFeatures& f) -> FeatureEntry& { return f.kssfr; }, 26},
      {"KSSBC", [](PlanterFeatures& f) -> FeatureEntry& { return f.kssbc; }, 27},
      {"WPRISM", [](PlanterFeatures& f) -> FeatureEntry& { return f.wprism; }, 28},
      {"FIRMER", [](PlanterFeatures& f) -> FeatureEntry& { return f.firmer; }, 29},
      {"RETROVEL", [](PlanterFeatures& f) -> FeatureEntry& { return f.retrovel; }, 30},
      {"TK", [](PlanterFeatures& f) -> FeatureEntry& { return f.tk[2]; }, -1},
      {"SRMs", [](PlanterFeatures& f) -> FeatureEntry& { return f.srms[kReportRow]; }, kReportRowBase},
      {"KVDown", [](PlanterFeatures& f) -> FeatureEntry& { return f.kv_down[kReportRow]; }, kReportRowBase + 1},
      {"KVLift", [](PlanterFeatures& f) -> FeatureEntry& { return f.kv_lift[kReportRow]; }, kReportRowBase + 2},
      {"JCRows", [](PlanterFeatures& f) -> FeatureEntry& { return f.jc_rows[kReportRow]; }, kReportRowBase + 3},
      {"SSRows", [](PlanterFeatures& f) -> FeatureEntry& { return f.ss_rows[kReportRow]; }, kReportRowBase + 4},
      {"PDM rows", [](PlanterFeatures& f) -> FeatureEntry& { return f.pdm_rows[kReportRow]; }, kReportRowBase + 5},
      {"EDSRMs 0", [](PlanterFeatures& f) -> FeatureEntry& { return f.ed_srms[0][kReportRow]; }, kReportRowBase + 6},
      {"EDSRMs 1", [](PlanterFeatures& f) -> FeatureEntry& { return f.ed_srms[1][kReportRow]; }, kReportRowBase + 7},
      {"InsctRows", [](PlanterFeatures& f) -> FeatureEntry& { return f.insct_rows[kReportRow]; }, kReportRowBase + 8},
      {"KDOSE rows 0", [](PlanterFeatures& f) -> FeatureEntry& { return f.kdose_rows[0][kReportRow]; },
       kReportRowBase + 9},
      {"KDOSE rows 1", [](PlanterFeatures& f) -> FeatureEntry& { return f.kdose_rows[1][kReportRow]; },
       kReportRowBase + 10},
      {"WPRISM rows", [](PlanterFeatures& f) -> FeatureEntry& { return f.wprism_rows[kReportRow]; },
       kReportRowBase + 11},
      {"FIRMER rows", [](PlanterFeatures& f) -> FeatureEntry& { return f.firmer_rows[kReportRow]; },
       kReportRowBase + 12},
      {"RETROVEL rows", [](PlanterFeatures& f) -> FeatureEntry& { return f.retrovel_rows[kReportRow]; },
       kReportRowBase + 13},
      {"bar", [](PlanterFeatures& f) -> FeatureEntry& { return f.srms[0]; }, 31},
      {"last entry", [](PlanterFeatures& f) -> FeatureEntry& { return f.retrovel_rows[54]; }, 800},
  };
  for (const FeatureCodePlace& place : places) {
    SCOPED_TRACE(place.name);
    PlanterFeatures features;
    FeatureEntry& entry = place.entry(features);
    entry.expected = true;
    entry.confirmed = true;  // code 5
    const auto packet = Comm::feature_status_packet(features, 1'234'567);
    uint8_t bytes[sizeof packet];
    std::memcpy(bytes, &packet, sizeof packet);
    EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
    EXPECT_EQ(packet.header.time, 1'234'567);
    for (int i = 16; i < static_cast<int>(sizeof bytes); ++i) {
      ASSERT_EQ(bytes[i], i == place.offset ? 5 : 0) << "byte " << i;
    }
  }
}

TEST(PlanterFeatureReportTest, SummaryCarriesPresenceAndFourCodes) {
  PlanterFeatures features;
  features.srm.present = true;
  features.srm.expected = true;
  features.kv.expected = true;
  features.ed.present = true;
  features.in.confirmed = true;
  features.pc.expected = true;
  features.pc.present = true;
  features.pc.confirmed = true;
  features.cpm.present = true;
  const auto packet = Comm::feature_summary_packet(features);
  EXPECT_EQ(packet.type, PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS);
  EXPECT_EQ(packet.srm_present, 1);
  EXPECT_EQ(packet.kv, 1);
  EXPECT_EQ(packet.ed, 2);
  EXPECT_EQ(packet.in, 4);
  EXPECT_EQ(packet.pc, 7);
  EXPECT_EQ(packet.unused[0] | packet.unused[1] | packet.unused[2], 0);

  features.srm.present = false;
  EXPECT_EQ(Comm::feature_summary_packet(features).srm_present, 0);
}

TEST(PlanterFeatureReportTest, LogLineListsEveryFeatureInOrder) {
  PlanterFeatures features;
  features.srm.present = true;
  features.cpm.expected = true;
  features.kv_down[3].present = true;
  features.ed_srms[1][0].confirmed = true;
  features.tk[1].expected = true;
  features.kdose_rows[1][54].present = true;
  features.retrovel_rows[54].expected = true;

  const std::string none(55, '-');
  std::string kv_down = none;
  kv_down[3] = '+';
  std::string drive1 = none;
  drive1[0] = '0';
  std::string kdose1 = none;
  kdose1[54] = '+';
  std::string retrovel = none;
  retrovel[54] = '~';
  const std::string expected = "Planter Features SRM: + KV: - ED: - IN: - SB: - PDM: - PC: - CPM: ~ SRMs: " + none +
                               " KVDown: " + kv_down + " KVLift: " + none + " EDSRMs: " + none + " " + drive1 +
                               " InsctRows: " + none + " JCRows: " + none + " SSRows: " + none + " PDM: " + none +
                               " TK: -~-- SDRM: - KSSFR: - KSSBC: - KDOSE: " + none + " " + kdose1 +
                               " WPRISM: " + none + " FIRMER: " + none + " RETROVEL: " + retrovel;
  EXPECT_EQ(Comm::feature_log_text(features), expected);
}

}  // namespace
