// The planter-feature record's life: ageing, the periodic send, the
// confirmed summaries, the seed-sensor rows, the resets, the test stand
// and the log line.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "feature_test_support.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

using namespace feature_test;
using Comm::LiquidModuleKind;
using Comm::PlanterFeatureStatus;

class FeatureStatusTest : public FeatureTest {
 protected:
  // Kalvorn and kRotor drives on 8 rows; product 0 kDose HD on its own slot.
  static Config status_config() {
    Config config = planter_config(8, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
    return config;
  }
};

constexpr int64_t kStatusStart = 1'000'000;

struct FeatureAgeCase {
  const char* name;
  std::function<void(PlanterFeatureStatus&, int64_t)> mark;
  const char* entry;
  int64_t limit_us;  // 0: never ages
};

TEST_F(FeatureStatusTest, ReportsAgeOutAfterTheirLimit) {
  const FeatureAgeCase cases[] = {
      {"SRM", [](auto& s, int64_t t) { s.row_module_seen(3, t); }, "SRM", 60'000'000},
      {"SRMs", [](auto& s, int64_t t) { s.row_module_seen(3, t); }, "SRMs[3]", 5'000'000},
      {"PC", [](auto& s, int64_t t) { s.planter_control_seen(t); }, "PC", 10'000'000},
      {"KV", [](auto& s, int64_t t) { s.down_force_seen(3, t); }, "KV", 5'000'000},
      {"KVDown", [](auto& s, int64_t t) { s.down_force_seen(3, t); }, "KVDown[3]", 2'000'000},
      {"KVLift", [](auto& s, int64_t t) { s.lift_force_seen(0, t); }, "KVLift[0]", 2'000'000},
      {"ED", [](auto& s, int64_t t) { s.drive_seen(3, 1, t); }, "ED", 5'000'000},
      {"EDSRMs", [](auto& s, int64_t t) { s.drive_seen(3, 1, t); }, "EDSRMs1[3]", 2'000'000},
      {"IN", [](auto& s, int64_t t) { s.drive_seen(3, 2, t); }, "IN", 5'000'000},
      {"InsctRows", [](auto& s, int64_t t) { s.drive_seen(3, 2, t); }, "InsctRows[3]", 2'000'000},
      {"SB", [](auto& s, int64_t t) { s.seed_sensor_seen(3, t); }, "SB", 5'000'000},
      {"JCRows", [](auto& s, int64_t t) { s.seed_sensor_seen(3, t); }, "JCRows[3]", 2'000'000},
      {"SSRows", [](auto& s, int64_t t) { s.sensor_row_seen(3, t); }, "SSRows[3]", 2'000'000},
      {"FIRMER", [](auto& s, int64_t t) { s.firmer_seen(3, t); }, "FIRMER", 5'000'000},
      {"RETROVEL", [](auto& s, int64_t t) { s.row_sensor_seen(3, t); }, "RETROVEL", 5'000'000},
      {"PDM", [](auto& s, int64_t t) { s.pdm_seen(3, true, t); }, "PDM", 5'000'000},
      {"CPM", [](auto& s, int64_t t) { s.control_module_seen(t); }, "CPM", 5'000'000},
      {"SDRM", [](auto& s, int64_t t) { s.sdrm_seen(3, t); }, "SDRM", 5'000'000},
      {"KSSFR", [](auto& s, int64_t t) { s.kssfr_unit_seen(t); }, "KSSFR", 5'000'000},
      {"KSSBC", [](auto& s, int64_t t) { s.kssbc_unit_seen(t); }, "KSSBC", 5'000'000},
      {"WPRISM", [](auto& s, int64_t t) { s.two_tank_seen(3, t); }, "WPRISM", 5'000'000},
      {"WPRISM rows", [](auto& s, int64_t t) { s.two_tank_seen(3, t); }, "WPRISMrows[3]", 5'000'000},
      {"KDOSE rows", [](auto& s, int64_t t) { s.liquid_seen(LiquidModuleKind::PRODUCT_SLOT, 3, 0, t); },
       "KDOSErows0[3]", 5'000'000},
      {"KDOSE", [](auto& s, int64_t t) { s.liquid_seen(LiquidModuleKind::PRODUCT_SLOT, 3, 0, t); }, "KDOSE", 0},
      {"TK", [](auto& s, int64_t t) { s.connector_seen(1, t); }, "TK[1]", 0},
      {"PDM rows", [](auto& s, int64_t t) { s.pdm_seen(3, true, t); }, "PDMrows[3]", 0},
  };
  for (const FeatureAgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterFeatureStatus status(row_map_, posted_.poster());
    status.set_configuration(status_config());
    c.mark(status, kStatusStart);
    const int64_t last_present = c.limit_us > 0 ? kStatusStart + c.limit_us : kStatusStart + 3'600'000'000;
    status.periodic_update(last_present);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::present).count(c.entry), 1U) << "at the limit";
    status.periodic_update(last_present + 1);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::present).count(c.entry), c.limit_us > 0 ? 0U : 1U);
  }
}

TEST_F(FeatureStatusTest, RowDownForceGoesAfterTwoSecondsAndRowModulesAfterAMinute) {
  configure(status_config());
  status_.down_force_seen(3, kStatusStart);
  status_.periodic_update(kStatusStart + 2'000'001);
  EXPECT_EQ(present(), (Names{"SRM", "KV", "SRMs[3]"}));
  status_.periodic_update(kStatusStart + 5'000'001);
  EXPECT_EQ(present(), Names{"SRM"});
  status_.periodic_update(kStatusStart + 60'000'001);
  EXPECT_EQ(present(), Names{});
}

TEST_F(FeatureStatusTest, ReportFromTheFutureStays) {
  configure(status_config());
  status_.down_force_seen(3, 10'000'000);
  status_.periodic_update(1'000'000);
  EXPECT_EQ(present(), (Names{"SRM", "KV", "SRMs[3]", "KVDown[3]"}));
}

TEST_F(FeatureStatusTest, UnchangedRecordIsSentAgainOnlyAfterNineTenthsOfASecond) {
  configure(status_config());
  status_.periodic_update(kStatusStart);  // the configuration changed flags
  ASSERT_EQ(take_status().size(), 1U);
  ASSERT_EQ(take_summaries().size(), 1U);

  status_.periodic_update(kStatusStart + 900'000);
  EXPECT_TRUE(take_status().empty());
  status_.periodic_update(kStatusStart + 900'001);
  const auto first = take_status();
  EXPECT_EQ(take_summaries().size(), 1U);
  status_.periodic_update(kStatusStart + 1'800'002);
  const auto second = take_status();
  take_summaries();
  ASSERT_EQ(first.size(), 1U);
  ASSERT_EQ(second.size(), 1U);
  EXPECT_EQ(first[0].header.time, kStatusStart + 900'001);
  EXPECT_EQ(second[0].header.time, kStatusStart + 1'800'002);
  EXPECT_EQ(std::memcmp(first[0].rows, second[0].rows, sizeof first[0].rows), 0);
  EXPECT_EQ(std::memcmp(&first[0].srm, &second[0].srm, 15), 0);

  status_.periodic_update(kStatusStart);  // before the last send
  EXPECT_TRUE(take_status().empty());
  status_.control_module_seen(kStatusStart);
  status_.periodic_update(kStatusStart);
  EXPECT_EQ(take_status().size(), 1U);
  EXPECT_EQ(take_summaries().size(), 1U);
}

TEST_F(FeatureStatusTest, DownForceSystemChangeSendsAtOnce) {
  Config config = planter_config(8, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  configure(config);
  status_.periodic_update(kStatusStart);
  take_status();
  config.mutable_down_force()->set_down_force_system(DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS);
  configure(config);
  status_.periodic_update(kStatusStart + 100'000);
  EXPECT_EQ(take_status().size(), 1U);
  configure(config);
  status_.periodic_update(kStatusStart + 200'000);
  EXPECT_TRUE(take_status().empty());
  take_summaries();
}

TEST_F(FeatureStatusTest, SendPostsTheRecordAndTheSummary) {
  configure(status_config());
  status_.down_force_seen(2, kStatusStart);
  status_.planter_control_seen(kStatusStart);
  status_.send(kStatusStart + 5);
  const auto packets = take_status();
  const auto summaries = take_summaries();
  ASSERT_EQ(packets.size(), 1U);
  ASSERT_EQ(summaries.size(), 1U);
  EXPECT_EQ(packets[0].header.type, ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  EXPECT_EQ(packets[0].header.time, kStatusStart + 5);
  EXPECT_EQ(packets[0].srm, 3);
  EXPECT_EQ(packets[0].kv, 3);
  EXPECT_EQ(packets[0].ed, 1);
  EXPECT_EQ(packets[0].pc, 6);  // confirmed by the summary rule: it has no rows
  EXPECT_EQ(packets[0].rows[2].kv_down, 3);
  EXPECT_EQ(packets[0].rows[0].kv_lift, 1);
  EXPECT_EQ(summaries[0].type, PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS);
  EXPECT_EQ(summaries[0].srm_present, 1);
  EXPECT_EQ(summaries[0].kv, 3);
  EXPECT_EQ(summaries[0].ed, 1);
  EXPECT_EQ(summaries[0].in, 0);
  EXPECT_EQ(summaries[0].pc, 6);
}

TEST_F(FeatureStatusTest, SystemIsConfirmedWhenAllItsRowEntriesAre) {
  configure(status_config());
  status_.liquid_configuration_confirmed(3);
  status_.send(kStatusStart);
  EXPECT_EQ(confirmed(), joined({{"PC", "CPM", "KSSFR", "KSSBC", "KDOSErows0[3]", "KDOSErows1[3]"}}));

  for (int e = 0; e < 55; ++e) status_.row_confirmed(e);
  status_.send(kStatusStart);
  EXPECT_EQ(flagged(status_.features(), &Comm::FeatureEntry::confirmed).count("SRM"), 1U);
  const Names systems{"SRM",   "KV",  "ED",     "IN", "SB",  "FIRMER", "RETROVEL",
                      "KDOSE", "PDM", "WPRISM", "PC", "CPM", "KSSFR",  "KSSBC"};
  for (const std::string& system : systems) EXPECT_EQ(confirmed().count(system), 1U) << system;

  // A full reset keeps the liquid rows' confirmation only.
  status_.full_reset(kStatusStart);
  Names kept = joined(
      {{"KDOSE", "PC", "CPM", "KSSFR", "KSSBC"}, entry_range("KDOSErows0", 0, 54), entry_range("KDOSErows1", 0, 54)});
  EXPECT_EQ(confirmed(), kept);
}

TEST_F(FeatureStatusTest, SeedSensorRowNeedsNoRowUnitReportWhileItReports) {
  configure(status_config());
  status_.seed_sensor_seen(2, kStatusStart);
  status_.seed_sensor_configuration_confirmed(2);
  status_.sensor_row_seen(2, kStatusStart + 1'500'000);

  status_.periodic_update(kStatusStart + 3'000'000);  // JCRows[2] silent, SSRows[2] reporting
  EXPECT_EQ(expected().count("JCRows[2]"), 0U);
  status_.periodic_update(kStatusStart + 4'000'000);  // both silent
  EXPECT_EQ(expected().count("JCRows[2]"), 1U);
  EXPECT_TRUE(status_.sb_test());
}

TEST_F(FeatureStatusTest, SeedSensorTestFollowsExpectedOrPresent) {
  EXPECT_FALSE(status_.sb_test());
  status_.seed_sensor_seen(1, kStatusStart);
  EXPECT_TRUE(status_.sb_test());
  status_.periodic_update(kStatusStart + 10'000'000);
  EXPECT_EQ(present().count("SB"), 0U);
  EXPECT_TRUE(status_.sb_test()) << "a seed sensor seen once stays expected";
  status_.full_reset(kStatusStart + 10'000'000);
  EXPECT_FALSE(status_.sb_test());
}

TEST_F(FeatureStatusTest, FullResetKeepsLiquidAndConnectorsAndSends) {
  configure(status_config());
  status_.connector_seen(2, kStatusStart);
  status_.liquid_seen(LiquidModuleKind::PRODUCT_SLOT, 4, 0, kStatusStart);
  status_.seed_sensor_seen(4, kStatusStart);
  status_.pdm_seen(4, true, kStatusStart);
  status_.planter_control_seen(kStatusStart);
  const Names expected_before = expected();
  take_status();

  status_.full_reset(kStatusStart + 10);
  EXPECT_EQ(present(), (Names{"TK[2]", "KDOSE", "KDOSErows0[4]"}));
  Names expected_after = expected_before;
  for (const char* marked : {"SB", "JCRows[4]"}) expected_after.erase(marked);  // the seed sensor's own marks
  EXPECT_EQ(expected(), expected_after);
  EXPECT_EQ(confirmed(), (Names{"PC", "CPM", "KSSFR", "KSSBC"}));  // PDMrows[4] is gone; these have no rows
  const auto packets = take_status();
  ASSERT_EQ(packets.size(), 1U);
  EXPECT_EQ(packets[0].header.time, kStatusStart + 10);
  EXPECT_EQ(take_summaries().size(), 1U);
}

TEST_F(FeatureStatusTest, ConnectorResetClearsOnlyTheConnectors) {
  configure(status_config());
  for (int n = 0; n < 4; ++n) status_.connector_seen(n, kStatusStart);
  status_.connector_confirmed(1);
  status_.row_module_seen(2, kStatusStart);
  take_status();

  status_.connector_reset(kStatusStart + 10);
  EXPECT_EQ(present(), (Names{"SRM", "SRMs[2]"}));
  EXPECT_EQ(confirmed().count("TK[1]"), 0U);
  EXPECT_EQ(take_status().size(), 1U);
  EXPECT_EQ(take_summaries().size(), 1U);
}

// On the test stand its row-module driver tells the data processing thread
// what the stand's module has; the record, which knows nothing of it,
// must not overwrite that, and is posted again once the mode ends.
TEST_F(FeatureStatusTest, OnTheTestStandTheRecordPostsOnlyItsSummary) {
  configure(status_config());
  take_status();
  take_summaries();
  const struct {
    int mode;
    std::size_t status_packets;
  } cases[] = {{0, 1}, {2, 1}, {4, 0}, {0, 1}};
  int64_t now = kStatusStart;
  for (const auto& c : cases) {
    SCOPED_TRACE("system mode " + std::to_string(c.mode));
    status_.set_system_mode(c.mode);
    status_.connector_reset(now += 10);
    EXPECT_EQ(take_status().size(), c.status_packets);
    EXPECT_EQ(take_summaries().size(), 1U);
  }

  status_.set_system_mode(4);
  status_.connector_reset(now += 10);
  take_summaries();
  status_.periodic_update(now += 10);
  EXPECT_TRUE(take_status().empty()) << "nothing changed within 0.9 s";
  status_.set_system_mode(0);
  status_.periodic_update(now += 10);
  EXPECT_EQ(take_status().size(), 1U) << "the record's own state replaces the stand's at once";
  take_summaries();
}

TEST_F(FeatureStatusTest, SdrmConfirmationNeedsTheConfiguration) {
  for (const bool sdrm_expected : {false, true}) {
    SCOPED_TRACE(sdrm_expected);
    PlanterFeatureStatus status(row_map_, posted_.poster());
    status.sdrm_seen(1, kStatusStart);
    Config config = status_config();
    config.mutable_sensors()->mutable_seed()->set_sdrm_expected(sdrm_expected);
    status.set_configuration(config);
    EXPECT_EQ(status.features().sdrm.confirmed, sdrm_expected);
    EXPECT_EQ(status.features().sdrm.expected, sdrm_expected);
  }
}

struct FeatureLogCase {
  const char* name;
  int d_srm;
  int d_detailed_log;
  std::size_t lines;
};

TEST_F(FeatureStatusTest, SendLogsTheSymbolsUnderItsSwitches) {
  const FeatureLogCase cases[] = {{"quiet", 0, 0, 0}, {"d_srm", 1, 0, 1}, {"d_detailed_log", 0, 1, 1}};
  for (const FeatureLogCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption srm(opt::d_srm, c.d_srm);
    ScopedOption detailed(opt::d_detailed_log, c.d_detailed_log);
    status_.row_module_seen(1, kStatusStart);
    status_.send(kStatusStart);
    const auto lines = take_log_lines();
    ASSERT_EQ(lines.size(), c.lines);
    if (c.lines > 0) {
      EXPECT_EQ(lines[0].rfind("Planter Features SRM: + KV: - ", 0), 0U) << lines[0];
    }
  }
}

}  // namespace
