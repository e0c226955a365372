// The present and confirm marks of the planter-feature record: exactly the
// entries each mark names, only system entries for an entry outside 0 to
// 54, whether a mark changed anything, and the liquid modules' products.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "feature_test_support.h"

namespace {

using namespace feature_test;
using Comm::LiquidModuleKind;
using Comm::PlanterFeatureStatus;

// Checks what each report and confirmation does to the record, without any update being run. A
// table calls one mark on a fresh record and compares all three flags in full, so a stray entry
// shows up as well. The other two tests give the record a configuration and check how a liquid
// module's kind and number lead to a product's row list. A report also marks the system entries it
// implies, even when its own entry lies outside 0 to 54.
class FeatureMarksTest : public FeatureTest {};

// One shared time for the reports, so that the time kept in each present entry can be compared
// with it.
constexpr int64_t kMarksNow = 3'000'000;

// One mark with the complete set of names for each flag. The mark returns whether it changed the
// record, and an empty set demands that the flag is set nowhere.
struct FeatureMarkCase {
  const char* name;
  std::function<bool(PlanterFeatureStatus&)> mark;
  Names present;
  Names expected;
  Names confirmed;
};

// The drive number picks the list: 0 and 1 go to EDSRMs0 and EDSRMs1, 2 goes to IN and InsctRows,
// and an unknown 5 still marks ED and the row module. A PDM report confirms its row whether or not
// one is fitted, but presence of PDM and PDMrows needs it fitted. Entries such as 55 or -1 lose
// the row names and keep the systems.
TEST_F(FeatureMarksTest, EachMarkSetsExactlyItsEntries) {
  const FeatureMarkCase cases[] = {
      {"row module", [](auto& s) { return s.row_module_seen(5, kMarksNow); }, {"SRM", "SRMs[5]"}, {}, {}},
      {"down force",
       [](auto& s) { return s.down_force_seen(5, kMarksNow); },
       {"SRM", "KV", "SRMs[5]", "KVDown[5]"},
       {},
       {}},
      {"lift force",
       [](auto& s) { return s.lift_force_seen(0, kMarksNow); },
       {"SRM", "KV", "SRMs[0]", "KVLift[0]"},
       {},
       {}},
      {"drive 1",
       [](auto& s) { return s.drive_seen(4, 1, kMarksNow); },
       {"SRM", "ED", "SRMs[4]", "EDSRMs1[4]"},
       {},
       {}},
      {"insecticide drive",
       [](auto& s) { return s.drive_seen(4, 2, kMarksNow); },
       {"SRM", "ED", "IN", "SRMs[4]", "InsctRows[4]"},
       {},
       {}},
      {"bar drive 0",
       [](auto& s) { return s.drive_seen(0, 0, kMarksNow); },
       {"SRM", "ED", "SRMs[0]", "EDSRMs0[0]"},
       {"EDSRMs0[0]"},
       {}},
      {"unknown drive", [](auto& s) { return s.drive_seen(3, 5, kMarksNow); }, {"SRM", "ED", "SRMs[3]"}, {}, {}},
      {"seed sensor",
       [](auto& s) { return s.seed_sensor_seen(2, kMarksNow); },
       {"SRM", "SB", "SRMs[2]", "JCRows[2]", "SSRows[2]"},
       {"SB", "JCRows[2]", "SSRows[2]"},
       {}},
      {"firmer", [](auto& s) { return s.firmer_seen(2, kMarksNow); }, {"SRM", "FIRMER", "SRMs[2]"}, {"FIRMER"}, {}},
      {"row sensor",
       [](auto& s) { return s.row_sensor_seen(2, kMarksNow); },
       {"SRM", "RETROVEL", "SRMs[2]"},
       {"RETROVEL"},
       {}},
      {"sensor row", [](auto& s) { return s.sensor_row_seen(2, kMarksNow); }, {"SRM", "SRMs[2]", "SSRows[2]"}, {}, {}},
      {"liquid without a product",
       [](auto& s) { return s.liquid_seen(LiquidModuleKind::ROW_CONTROL, 3, 0, kMarksNow); },
       {"SRM", "KDOSE", "SRMs[3]"},
       {},
       {}},
      {"two tank",
       [](auto& s) { return s.two_tank_seen(2, kMarksNow); },
       {"SRM", "WPRISM", "SRMs[2]", "WPRISMrows[2]"},
       {},
       {}},
      {"PDM not fitted", [](auto& s) { return s.pdm_seen(2, false, kMarksNow); }, {"SRMs[2]"}, {}, {"PDMrows[2]"}},
      {"PDM fitted",
       [](auto& s) { return s.pdm_seen(2, true, kMarksNow); },
       {"PDM", "SRMs[2]", "PDMrows[2]"},
       {},
       {"PDMrows[2]"}},
      {"planter control", [](auto& s) { return s.planter_control_seen(kMarksNow); }, {"PC", "SRM"}, {}, {}},
      {"control module", [](auto& s) { return s.control_module_seen(kMarksNow); }, {"CPM"}, {}, {}},
      {"SDRM", [](auto& s) { return s.sdrm_seen(2, kMarksNow); }, {"SDRM", "SRM", "SRMs[2]"}, {"SDRM"}, {"SDRM"}},
      {"mini-hopper unit",
       [](auto& s) { return s.kssfr_unit_seen(kMarksNow); },
       {"SRM", "PDM", "KSSFR", "SRMs[0]"},
       {"EDSRMs0[0]"},
       {}},
      {"central-fill unit",
       [](auto& s) { return s.kssbc_unit_seen(kMarksNow); },
       {"SRM", "PDM", "KSSBC", "SRMs[0]"},
       {},
       {}},
      {"connector", [](auto& s) { return s.connector_seen(3, kMarksNow); }, {"TK[3]"}, {}, {}},
      {"connector 4", [](auto& s) { return s.connector_seen(4, kMarksNow); }, {}, {}, {}},
      {"connector -1", [](auto& s) { return s.connector_seen(-1, kMarksNow); }, {}, {}, {}},
      {"down force on entry 55", [](auto& s) { return s.down_force_seen(55, kMarksNow); }, {"SRM", "KV"}, {}, {}},
      {"seed sensor on entry 55", [](auto& s) { return s.seed_sensor_seen(55, kMarksNow); }, {"SRM", "SB"}, {"SB"}, {}},
      {"insecticide drive on entry -1",
       [](auto& s) { return s.drive_seen(-1, 2, kMarksNow); },
       {"SRM", "ED", "IN"},
       {},
       {}},
      {"PDM on entry 55", [](auto& s) { return s.pdm_seen(55, true, kMarksNow); }, {"PDM"}, {}, {}},
      {"SDRM on entry 1000", [](auto& s) { return s.sdrm_seen(1000, kMarksNow); }, {"SDRM", "SRM"}, {"SDRM"}, {"SDRM"}},
      {"row confirmed",
       [](auto& s) { return s.row_confirmed(4); },
       {},
       {},
       {"SRMs[4]", "EDSRMs0[4]", "EDSRMs1[4]", "KVDown[4]", "KVLift[4]", "SSRows[4]", "InsctRows[4]", "JCRows[4]",
        "WPRISMrows[4]", "FIRMERrows[4]", "RETROVELrows[4]", "PDMrows[4]", "KDOSErows0[4]", "KDOSErows1[4]"}},
      {"row module confirmed", [](auto& s) { return s.row_module_confirmed(4); }, {}, {}, {"SRMs[4]"}},
      {"drive configuration confirmed",
       [](auto& s) { return s.drive_configuration_confirmed(4); },
       {},
       {},
       {"EDSRMs0[4]", "EDSRMs1[4]", "InsctRows[4]", "WPRISMrows[4]"}},
      {"down-force configuration confirmed",
       [](auto& s) { return s.down_force_configuration_confirmed(4); },
       {},
       {},
       {"KVDown[4]", "KVLift[4]"}},
      {"seed-sensor configuration confirmed",
       [](auto& s) { return s.seed_sensor_configuration_confirmed(4); },
       {},
       {},
       {"SSRows[4]", "JCRows[4]", "FIRMERrows[4]"}},
      {"liquid configuration confirmed",
       [](auto& s) { return s.liquid_configuration_confirmed(4); },
       {},
       {},
       {"KDOSErows0[4]", "KDOSErows1[4]"}},
      {"connector confirmed", [](auto& s) { return s.connector_confirmed(2); }, {}, {}, {"TK[2]"}},
      {"connector 4 confirmed", [](auto& s) { return s.connector_confirmed(4); }, {}, {}, {}},
      {"row 55 confirmed", [](auto& s) { return s.row_confirmed(55); }, {}, {}, {}},
      {"row -1 confirmed", [](auto& s) { return s.seed_sensor_configuration_confirmed(-1); }, {}, {}, {}},
  };
  for (const FeatureMarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record gets no configuration, so each expectation found here was set by the mark itself.
    PlanterFeatureStatus status(row_map_, posted_.poster());
    // The return value follows from the sets: "connector 4" names no entry and must return false,
    // while "row module confirmed" names one and must return true.
    const bool marks_any = !c.present.empty() || !c.expected.empty() || !c.confirmed.empty();
    EXPECT_EQ(c.mark(status), marks_any);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::present), c.present);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::expected), c.expected);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::confirmed), c.confirmed);
    // System entries are checked along with row entries, because a report has to refresh the time
    // of both.
    for (const auto& [name, entry] : named_entries(status.features())) {
      if (entry->present) {
        EXPECT_EQ(entry->last_seen_us, kMarksNow) << name;
      }
    }
    // The time is the same as before, so neither a flag nor a time can differ.
    EXPECT_FALSE(c.mark(status)) << "the same mark again changes nothing";
  }
  // Marks only change the record; packets are left to periodic_update(), which this test does not
  // call.
  EXPECT_TRUE(posted_.take_dc().empty()) << "marks send nothing";
}

// A liquid report's module kind and number, and the KDOSE row entries it must mark for entry 6.
// Module numbers count from 0, so row-control module 2 is number 1.
struct FeatureLiquidModuleCase {
  const char* name;
  LiquidModuleKind kind;
  int module;
  Names rows;
};

// A report finds its product by the module the product is set to, not by the product's position.
// Product 0 sits on a row-control module, so product slot 0 leads nowhere; product 1 has no
// flow-sensor module and is reached through slot 1. Numbers that match no product, such as 2 or
// -1, mark no liquid row.
TEST_F(FeatureMarksTest, LiquidModulesMarkTheRowsOfTheirProduct) {
  // Product 0: kDose HD on row-control module 2; product 1: Meridox on its
  // own slot (no flow-sensor module).
  Config config = planter_config(8, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  auto* first = config.mutable_fertility()->add_product();
  first->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  // This choice takes product 0 off its own slot and makes ROW_CONTROL number 1 its only way in.
  first->set_row_control_module(Product::ROW_CONTROL_MODULE_HD_2);
  auto* second = config.mutable_fertility()->add_product();
  second->set_control_style(Product::CONTROL_STYLE_MERIDOX);
  configure(config);

  const FeatureLiquidModuleCase cases[] = {
      {"row-control module 2", LiquidModuleKind::ROW_CONTROL, 1, {"KDOSErows0[6]"}},
      {"row-control module 1", LiquidModuleKind::ROW_CONTROL, 0, {}},
      {"flow-sensor module 1", LiquidModuleKind::FLOW_SENSOR, 0, {}},
      {"product slot 1", LiquidModuleKind::PRODUCT_SLOT, 1, {"KDOSErows1[6]"}},
      {"product slot 0", LiquidModuleKind::PRODUCT_SLOT, 0, {}},
      {"module 2", LiquidModuleKind::PRODUCT_SLOT, 2, {}},
      {"module -1", LiquidModuleKind::ROW_CONTROL, -1, {}},
  };
  for (const FeatureLiquidModuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, since a row marked by an earlier module would otherwise still be
    // present.
    PlanterFeatureStatus status(row_map_, posted_.poster());
    status.set_configuration(config);
    status.liquid_seen(c.kind, 6, c.module, kMarksNow);
    Names rows;
    // The report also marks SRM, KDOSE and SRMs[6] whether or not a product is found, so only the
    // liquid rows tell the cases apart.
    for (const std::string& name : flagged(status.features(), &Comm::FeatureEntry::present)) {
      if (name.rfind("KDOSErows", 0) == 0) rows.insert(name);
    }
    EXPECT_EQ(rows, c.rows);
  }
}

// When two products name the same module, the lower product number gets its reports and the other
// gets none.
TEST_F(FeatureMarksTest, FirstProductOnAModuleKeepsIt) {
  Config config = planter_config(8, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  for (int p = 0; p < 2; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_control_style(Product::CONTROL_STYLE_MERIDOX);
    // Both products claim the first flow-sensor module, number 0, and nobody claims number 1.
    product->set_row_monitor_module(Product::ROW_MONITOR_MODULE_MERIDOX_1);
  }
  configure(config);
  status_.liquid_seen(LiquidModuleKind::FLOW_SENSOR, 2, 0, kMarksNow);
  // No product uses this module, so entry 3 gains its row module but no liquid row.
  status_.liquid_seen(LiquidModuleKind::FLOW_SENSOR, 3, 1, kMarksNow);
  // KDOSErows1[2] must be missing: the report on entry 2 goes to product 0 alone and is not shared
  // out.
  EXPECT_EQ(present(), (Names{"SRM", "KDOSE", "SRMs[2]", "SRMs[3]", "KDOSErows0[2]"}));
}

}  // namespace
