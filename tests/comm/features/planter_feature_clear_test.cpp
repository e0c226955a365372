// Forgetting one row module's reports, and counting every report's age
// afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "feature_test_support.h"
#include "support/numbered.h"

namespace {

using namespace feature_test;
using Comm::LiquidModuleKind;
using Comm::PlanterFeatureStatus;

// Checks that forgetting one row module leaves the rest of the record alone, and that restarted
// ages run from the restart time. The tests mark a record through its report methods, then clear
// or restart it and compare whole name sets. The packet tests first let periodic_update() send and
// drain the inboxes, because the later packet counts must cover only what the clear caused. Time
// is passed in by the caller, so limits are tested to the microsecond.
constexpr int64_t kClearStart = 1'000'000;

// Kalvorn, kRotor drives and insecticide on 8 rows; product 0 kDose HD on its own slot.
Config clear_config() {
  Config config = planter_config(8, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // No module is chosen for the product, so its reports arrive as PRODUCT_SLOT 0, the kind used by
  // the helper and the table below.
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  return config;
}

// Every report a row module can make for entry.
void clear_mark_everything(PlanterFeatureStatus& status, int entry, int64_t now_us) {
  status.row_module_seen(entry, now_us);
  status.down_force_seen(entry, now_us);
  status.lift_force_seen(entry, now_us);
  // Drives 0 and 1 mark EDSRMs0 and EDSRMs1; drive 2 marks InsctRows.
  for (int drive = 0; drive < 3; ++drive) status.drive_seen(entry, drive, now_us);
  status.seed_sensor_seen(entry, now_us);
  status.sensor_row_seen(entry, now_us);
  status.firmer_seen(entry, now_us);
  status.row_sensor_seen(entry, now_us);
  status.liquid_seen(LiquidModuleKind::PRODUCT_SLOT, entry, 0, now_us);
  status.two_tank_seen(entry, now_us);
  status.pdm_seen(entry, true, now_us);
  status.row_confirmed(entry);
}

// names without the row entry's own.
Names clear_without_entry(const Names& names, int entry) {
  // The opening bracket is part of the suffix, so entry 4 drops "SRMs[4]" but would keep
  // "SRMs[14]".
  const std::string suffix = numbered("[", entry) + "]";
  Names kept;
  for (const std::string& name : names) {
    // The length test has to come first: for "ED" the unsigned 2 - 3 would wrap and compare()
    // would throw.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      kept.insert(name);
    }
  }
  return kept;
}

class FeatureClearTest : public FeatureTest {};

TEST_F(FeatureClearTest, ClearingARowModuleForgetsOnlyItsReports) {
  configure(clear_config());
  const Names configured = expected();
  for (const int entry : {4, 5}) clear_mark_everything(status_, entry, kClearStart);
  status_.periodic_update(kClearStart);
  take_status();
  take_summaries();
  const Names present_before = present();
  const Names confirmed_before = confirmed();
  const Names expected_before = expected();
  // Without this mark the comparisons below could pass on a record that never held entry 4.
  ASSERT_EQ(present_before.count("KVDown[4]"), 1U);

  status_.clear_row_module(4);
  // System names carry no index, so the helper keeps them and SRM or KV must still be present.
  EXPECT_EQ(present(), clear_without_entry(present_before, 4));
  EXPECT_EQ(confirmed(), clear_without_entry(confirmed_before, 4));
  // Its own expectations go (the seed sensor's), the configuration's stay.
  const Names expected_after = expected();
  EXPECT_EQ(clear_without_entry(expected_after, 4), clear_without_entry(expected_before, 4));
  for (const char* name : {"SRMs[4]", "KVDown[4]", "EDSRMs0[4]", "SSRows[4]"}) {
    EXPECT_EQ(expected_after.count(name), configured.count(name)) << name;
    EXPECT_EQ(expected_after.count(name), 1U) << name;
  }
  // Only the seed sensor's report made JCRows[4] expected, so it goes with the reports, while
  // entry 5 keeps its own.
  EXPECT_EQ(expected_after.count("JCRows[4]"), 0U);
  EXPECT_EQ(expected_after.count("JCRows[5]"), 1U);

  // At 0.1 s no report is near the shortest limit in the table below, 2 s, so the packet is due to
  // the clear.
  status_.periodic_update(kClearStart + 100'000);
  EXPECT_EQ(take_status().size(), 1U) << "the change is sent at the next update";
  take_summaries();
}

TEST_F(FeatureClearTest, EntryOutsideTheRecordChangesNothing) {
  configure(clear_config());
  clear_mark_everything(status_, 4, kClearStart);
  status_.periodic_update(kClearStart);
  take_status();
  take_summaries();
  const Names present_before = present();
  const Names confirmed_before = confirmed();
  const Names expected_before = expected();
  // Valid entries run from 0 to 54: these lie just below, just above and far above.
  for (const int entry : {-1, 55, 1000}) {
    SCOPED_TRACE(entry);
    status_.clear_row_module(entry);
    EXPECT_EQ(present(), present_before);
    EXPECT_EQ(confirmed(), confirmed_before);
    EXPECT_EQ(expected(), expected_before);
  }
  status_.periodic_update(kClearStart + 100'000);
  EXPECT_TRUE(take_status().empty());
}

struct FeatureRestartCase {
  const char* name;
  std::function<void(PlanterFeatureStatus&, int64_t)> mark;
  const char* entry;
  int64_t limit_us;
};

TEST_F(FeatureClearTest, RestartedAgesCountFromTheRestart) {
  const FeatureRestartCase cases[] = {
      {"SRM", [](auto& s, int64_t t) { s.row_module_seen(3, t); }, "SRM", 60'000'000},
      {"SRMs", [](auto& s, int64_t t) { s.row_module_seen(3, t); }, "SRMs[3]", 5'000'000},
      {"PC", [](auto& s, int64_t t) { s.planter_control_seen(t); }, "PC", 10'000'000},
      {"KVDown", [](auto& s, int64_t t) { s.down_force_seen(3, t); }, "KVDown[3]", 2'000'000},
      {"IN", [](auto& s, int64_t t) { s.drive_seen(3, 2, t); }, "IN", 5'000'000},
      {"CPM", [](auto& s, int64_t t) { s.control_module_seen(t); }, "CPM", 5'000'000},
      {"KDOSE rows", [](auto& s, int64_t t) { s.liquid_seen(LiquidModuleKind::PRODUCT_SLOT, 3, 0, t); },
       "KDOSErows0[3]", 5'000'000},
  };
  // The 100 s gap exceeds the longest limit, 60 s, so an age still counted from kClearStart would
  // fail the first check.
  constexpr int64_t kRestart = kClearStart + 100'000'000;
  for (const FeatureRestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterFeatureStatus status(row_map_, posted_.poster());
    status.set_configuration(clear_config());
    c.mark(status, kClearStart);
    status.restart_ages(kRestart);
    status.periodic_update(kRestart + c.limit_us);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::present).count(c.entry), 1U) << "at the limit";
    // The limit itself is inclusive: KVDown[3] is present at 103,000,000 and gone at 103,000,001.
    status.periodic_update(kRestart + c.limit_us + 1);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::present).count(c.entry), 0U);
  }
  take_status();
  take_summaries();
}

}  // namespace
