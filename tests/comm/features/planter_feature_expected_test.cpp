// What the planter-feature record expects from the configuration: the
// systems, the row entries of whole planters, insecticide and liquid rows,
// and a configuration change that takes an expectation back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "feature_test_support.h"

namespace {

using namespace feature_test;
using Comm::PlanterFeatureStatus;

// Checks which entries the record expects after a configuration, and which it gives up when the
// configuration changes. Each test builds a Config, passes it through the row map and then to the
// record, and compares the names flagged as expected, whole or filtered by the two helpers below.
// Entry 0 stands for the bar and entries 1 upward for the rows. Some expectations come from
// reports instead of the configuration, so several tests mix both and check that each kind follows
// its own source.
class FeatureExpectedTest : public FeatureTest {};

// The system entries among names (those without a row index).
Names expected_systems_of(const Names& names) {
  Names systems;
  for (const std::string& name : names) {
    // Indexed connectors such as "TK[2]" are left out as well, since the bracket alone decides.
    if (name.find('[') == std::string::npos) systems.insert(name);
  }
  return systems;
}

// The names that begin with prefix.
Names expected_with_prefix(const Names& names, const std::string& prefix) {
  Names found;
  for (const std::string& name : names) {
    // Searching backwards from position 0 can match only at the start, so this is a plain
    // begins-with test. "EDSRMs" therefore collects both drive lists, and "KDOSErows" both product
    // lists without the system entry KDOSE.
    if (name.rfind(prefix, 0) == 0) found.insert(name);
  }
  return found;
}

// One change to a base configuration and the complete set of systems it must lead to. An empty set
// means that no system may be expected, not that the check is skipped.
struct FeatureSystemCase {
  const char* name;
  std::function<void(Config&)> setup;
  Names systems;
};

// The cases share the fixture's record, so each one also proves that the systems of the case
// before are taken back: WPRISM and ED must vanish when the Kalvorn case follows wPrism.
// Reordering the cases changes which withdrawals are covered.
TEST_F(FeatureExpectedTest, SystemsFollowTheConfiguration) {
  const FeatureSystemCase cases[] = {
      {"ground drive", [](Config&) {}, {}},
      {"kRotor",
       [](Config& c) { c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR); },
       {"SRM", "ED", "PDM"}},
      {"kSort",
       [](Config& c) { c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT); },
       {"SRM", "ED", "PDM"}},
      {"wPrism",
       [](Config& c) { c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_WPRISM); },
       {"SRM", "ED", "PDM", "WPRISM"}},
      {"Kalvorn",
       [](Config& c) { c.mutable_down_force()->set_down_force_system(DownForce::DOWN_FORCE_SYSTEM_KALVORN); },
       {"SRM", "KV", "PDM"}},
      {"insecticide drives",
       [](Config& c) { c.mutable_insecticide()->set_insecticide_system(Config::Insecticide::KROTOR_INSECTICIDE); },
       {"IN"}},
      {"other insecticide",
       [](Config& c) { c.mutable_insecticide()->set_insecticide_system(Config::Insecticide::OTHER); },
       {}},
      {"kDose HD system",
       [](Config& c) { c.mutable_fertility()->set_fertility_system(Config::Fertility::FERTILITY_SYSTEM_KDOSE_HD); },
       {"KDOSE"}},
      {"Meridox system",
       [](Config& c) { c.mutable_fertility()->set_fertility_system(Config::Fertility::FERTILITY_SYSTEM_MERIDOX); },
       {"KDOSE"}},
      {"Lintrel liquid",
       [](Config& c) {
         // The two fertility systems before this one bring KDOSE by themselves; this one, with no
         // product added, must not.
         c.mutable_fertility()->set_fertility_system(Config::Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID);
       },
       {}},
      {"kDose product without a system",
       [](Config& c) { c.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE); },
       {"KDOSE"}},
      {"disabled product", [](Config& c) { c.mutable_fertility()->add_product(); }, {}},
      {"planter control", [](Config& c) { c.mutable_planter_control()->set_pcs_expected(true); }, {"PC"}},
      {"control module", [](Config& c) { c.mutable_planter_control()->set_cpm_expected(true); }, {"CPM"}},
      {"SDRM", [](Config& c) { c.mutable_sensors()->mutable_seed()->set_sdrm_expected(true); }, {"SDRM"}},
      {"mini-hopper unit",
       [](Config& c) {
         // KSSFR appears with this combination of kSort drives, mini-hopper feed and White make.
         // The two cases that follow change the make or the drive and lose it.
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
         c.mutable_planter()->set_feed_system(Planter::FEED_TYPE_MINI_HOPPER);
         c.mutable_planter()->set_make(Planter::PLANTER_MAKE_WHITE);
       },
       {"SRM", "ED", "PDM", "KSSFR"}},
      {"mini-hopper of another make",
       [](Config& c) {
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
         c.mutable_planter()->set_feed_system(Planter::FEED_TYPE_MINI_HOPPER);
         // Only the make differs from the case above, which shows that drive and feed are not
         // enough.
         c.mutable_planter()->set_make(Planter::PLANTER_MAKE_KINZE);
       },
       {"SRM", "ED", "PDM"}},
      {"mini-hopper on kRotor",
       [](Config& c) {
         // The feed is still mini-hopper, but with kRotor drives and no make set KSSFR is not
         // expected.
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
         c.mutable_planter()->set_feed_system(Planter::FEED_TYPE_MINI_HOPPER);
       },
       {"SRM", "ED", "PDM"}},
      {"central fill on wPrism",
       [](Config& c) {
         // Central fill leads to KSSBC here, next to the WPRISM entry that the drive system brings
         // by itself.
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_WPRISM);
         c.mutable_planter()->set_feed_system(Planter::FEED_TYPE_16_HOPPER_WITH_CCS);
         c.mutable_planter()->set_make(Planter::PLANTER_MAKE_CUSTOM);
       },
       {"SRM", "ED", "PDM", "WPRISM", "KSSBC"}},
      {"central fill of a White planter",
       [](Config& c) {
         // The same feed with kSort drives on a White planter gives no KSSBC, and no KSSFR either,
         // as that goes with the mini-hopper feed.
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
         c.mutable_planter()->set_feed_system(Planter::FEED_TYPE_16_HOPPER_WITH_CCS);
         c.mutable_planter()->set_make(Planter::PLANTER_MAKE_WHITE);
       },
       {"SRM", "ED", "PDM"}},
  };
  for (const FeatureSystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The base has ground drive and airbags, which expect no system at all, so whatever is found
    // comes from the case's setup.
    Config config = planter_config(8, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
    c.setup(config);
    configure(config);
    EXPECT_EQ(expected_systems_of(expected()), c.systems);
  }
}

// A whole configuration and every entry it must make expected, systems and row entries together,
// so that a surplus entry fails as surely as a lacking one.
struct FeaturePlanterCase {
  const char* name;
  Config config;
  Names entries;
};

// Shows how far each list reaches. SRMs starts at the bar, entry 0, while KVDown, SSRows and the
// drive lists start at row 1, and the configuration expects KVLift and PDMrows only on entry 0.
// EDSRMs1 joins in only for kSort. The record ends at entry 54, so the planter with 60 rows is cut
// off there instead of running past the lists.
TEST_F(FeatureExpectedTest, RowEntriesOfWholePlanters) {
  const FeaturePlanterCase cases[] = {
      {"Kalvorn, 24 rows, no electric drives",
       planter_config(24, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_KALVORN),
       joined({{"SRM", "KV", "PDM", "KVLift[0]", "PDMrows[0]"},
               entry_range("SRMs", 0, 24),
               entry_range("KVDown", 1, 24),
               entry_range("SSRows", 1, 24)})},
      {"kSort, 6 rows", planter_config(6, Planter::DRIVE_SYSTEM_KSORT, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS),
       joined({{"SRM", "ED", "PDM", "PDMrows[0]"},
               entry_range("SRMs", 0, 6),
               entry_range("EDSRMs0", 1, 6),
               entry_range("EDSRMs1", 1, 6),
               entry_range("SSRows", 1, 6)})},
      {"wPrism with Kalvorn, 3 rows",
       planter_config(3, Planter::DRIVE_SYSTEM_WPRISM, DownForce::DOWN_FORCE_SYSTEM_KALVORN),
       joined({{"SRM", "KV", "ED", "PDM", "WPRISM", "KVLift[0]", "PDMrows[0]"},
               entry_range("SRMs", 0, 3),
               entry_range("KVDown", 1, 3),
               entry_range("EDSRMs0", 1, 3),
               entry_range("SSRows", 1, 3),
               entry_range("WPRISMrows", 1, 3)})},
      {"ground drive, 12 rows",
       planter_config(12, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS),
       {"PDMrows[0]"}},
      {"kRotor, 60 rows", planter_config(60, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS),
       joined({{"SRM", "ED", "PDM", "PDMrows[0]"},
               entry_range("SRMs", 0, 54),
               entry_range("EDSRMs0", 1, 54),
               entry_range("SSRows", 1, 54)})},
  };
  for (const FeaturePlanterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case keeps earlier expectations out of the comparison.
    PlanterFeatureStatus status(row_map_, posted_.poster());
    // The map is set up first, in the order configure() uses, so the record never takes a
    // configuration while row_map_ still describes the previous planter.
    ThreadComm::row_module_map_update(row_map_, c.config);
    status.set_configuration(c.config);
    EXPECT_EQ(flagged(status.features(), &Comm::FeatureEntry::expected), c.entries);
  }
}

// Separates two sources of an expectation: the drives of rows 1 to 6 come from the configuration,
// the drive of entry 0 from its own report. Only the first kind may shrink with the planter.
TEST_F(FeatureExpectedTest, FewerRowsTakeBackTheDrivesOfTheRowsGone) {
  configure(planter_config(6, Planter::DRIVE_SYSTEM_KSORT, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS));
  status_.drive_seen(0, 0, 1'000'000);  // the bar's drive, expected by its report
  // Rows 4 to 6 lose both of their drives, while entry 0 has to survive the new configuration.
  configure(planter_config(3, Planter::DRIVE_SYSTEM_KSORT, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS));
  EXPECT_EQ(expected_with_prefix(expected(), "EDSRMs"),
            joined({{"EDSRMs0[0]"}, entry_range("EDSRMs0", 1, 3), entry_range("EDSRMs1", 1, 3)}));
  // Without electric drives all configured rows go, and only the reported bar drive is left.
  configure(planter_config(3, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS));
  EXPECT_EQ(expected_with_prefix(expected(), "EDSRMs"), Names{"EDSRMs0[0]"});
}

// The row map already describes 8 rows with drives, yet the record has not been given a
// configuration, so even an explicit recompute() must not derive anything from the map.
TEST_F(FeatureExpectedTest, NothingIsExpectedBeforeTheFirstConfiguration) {
  ThreadComm::row_module_map_update(
      row_map_, planter_config(8, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_KALVORN));
  status_.recompute();
  EXPECT_FALSE(status_.enabled());
  EXPECT_EQ(expected(), Names{});
}

// Covers the link from expectation to presence: when a new configuration stops expecting an entry,
// an earlier report no longer keeps it present, even though the report is not yet old.
TEST_F(FeatureExpectedTest, ExpectationTakenBackClearsPresence) {
  configure(planter_config(8, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_KALVORN));
  status_.down_force_seen(3, 1'000'000);
  // Entry 55 lies outside the record, so this marks only the systems SRM and KV and no row.
  status_.down_force_seen(55, 1'000'000);
  // Sends and drains the state so far, so that the counts at the end cover the change of
  // configuration alone.
  status_.periodic_update(1'000'000);
  take_status();
  take_summaries();

  configure(planter_config(8, Planter::DRIVE_SYSTEM_GROUND, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS));
  // SRM, KV, SRMs[3] and KVDown[3] were present; ground drive with airbags expects none of them.
  EXPECT_EQ(present(), Names{});
  status_.periodic_update(1'100'000);  // a change sends at once
  EXPECT_EQ(take_status().size(), 1U);
  EXPECT_EQ(take_summaries().size(), 1U);
}

// Each section's flags count from row 1, and a row is expected if any section enables it. The
// first section gives rows 1 and 3; the second gives row 2 and also flags past the fourth row,
// which a planter of 4 rows drops.
TEST_F(FeatureExpectedTest, InsecticideRowsComeFromTheSections) {
  Config config = planter_config(4, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  auto* insecticide = config.mutable_insecticide();
  auto* first = insecticide->add_section();
  for (bool enabled : {true, false, true}) first->add_rows_enabled(enabled);
  auto* second = insecticide->add_section();
  for (bool enabled : {false, true, false, false, true, true}) second->add_rows_enabled(enabled);  // rows 4, 5 absent

  configure(config);
  // Enabled rows count for nothing until the insecticide system itself is set to drives.
  EXPECT_EQ(expected_with_prefix(expected(), "InsctRows"), Names{});

  insecticide->set_insecticide_system(Config::Insecticide::KROTOR_INSECTICIDE);
  configure(config);
  EXPECT_EQ(expected_with_prefix(expected(), "InsctRows"), (Names{"InsctRows[1]", "InsctRows[2]", "InsctRows[3]"}));
}

// A change to the liquid settings and the KDOSE row entries it must lead to, for both product
// lists together; the system entry is not compared.
struct FeatureLiquidCase {
  const char* name;
  std::function<void(Config::Fertility&)> setup;
  Names rows;
};

// Products are addressed by position, so the list is first filled up to p. Products added on the
// way keep the default control style, which expects nothing. The returned reference points into
// fertility, so callers can go on setting fields of the stored product.
Product& expected_product(Config::Fertility& fertility, int p, Product::ControlStyle style) {
  while (fertility.product_size() <= p) fertility.add_product();
  Product& product = *fertility.mutable_product(p);
  product.set_control_style(style);
  return product;
}

// On 4 rows the control style decides between bar and rows: kDose HD expects both, kDose entry 0
// alone, Meridox rows 1 to 4 alone. The product's position selects KDOSErows0 or KDOSErows1.
TEST_F(FeatureExpectedTest, LiquidRowsFollowEachProduct) {
  const FeatureLiquidCase cases[] = {
      {"kDose HD tied to seeding",
       [](Config::Fertility& f) { expected_product(f, 0, Product::CONTROL_STYLE_KDOSE_HD); },
       entry_range("KDOSErows0", 0, 4)},
      {"kDose marks the bar only",
       [](Config::Fertility& f) { expected_product(f, 0, Product::CONTROL_STYLE_KDOSE); },
       {"KDOSErows0[0]"}},
      {"Meridox marks the rows only",
       [](Config::Fertility& f) { expected_product(f, 0, Product::CONTROL_STYLE_MERIDOX); },
       entry_range("KDOSErows0", 1, 4)},
      {"second product",
       [](Config::Fertility& f) {
         expected_product(f, 0, Product::CONTROL_STYLE_DISABLED);
         expected_product(f, 1, Product::CONTROL_STYLE_KDOSE_HD);
       },
       entry_range("KDOSErows1", 0, 4)},
      {"third product does not count",
       [](Config::Fertility& f) {
         expected_product(f, 0, Product::CONTROL_STYLE_DISABLED);
         expected_product(f, 1, Product::CONTROL_STYLE_DISABLED);
         // Only the first two products have a row list, so a third one leaves no entry even with
         // an active style.
         expected_product(f, 2, Product::CONTROL_STYLE_KDOSE_HD);
       },
       {}},
      {"product named Disabled",
       [](Config::Fertility& f) {
         // The blend name "Disabled" switches a product off although its control style is active.
         expected_product(f, 0, Product::CONTROL_STYLE_KDOSE_HD).set_blend_name("Disabled");
         expected_product(f, 1, Product::CONTROL_STYLE_MERIDOX).set_blend_name("Disabled");
       },
       {}},
      {"custom sections of one row each",
       [](Config::Fertility& f) {
         Product& product = expected_product(f, 0, Product::CONTROL_STYLE_KDOSE_HD);
         product.set_swath_control_style(Product::SWATH_CONTROL_STYLE_CUSTOM);
         product.set_section_count(3);
         // As entries, row 1 is in section 0, rows 2 and 3 share section 1, and row 4 is in
         // section 2. Only sections with a single row are expected outright, which leaves entries
         // 1 and 4 besides the bar.
         for (int s : {0, 1, 1, 2}) product.add_row_section(s);  // section 1 holds rows 1 and 2
       },
       {"KDOSErows0[0]", "KDOSErows0[1]", "KDOSErows0[4]"}},
      {"custom sections past the section count",
       [](Config::Fertility& f) {
         Product& product = expected_product(f, 0, Product::CONTROL_STYLE_KDOSE_HD);
         product.set_swath_control_style(Product::SWATH_CONTROL_STYLE_CUSTOM);
         product.set_section_count(1);
         // With one section only the number 0 is valid. Rows 1, 3 and 4 carry 1, 2 and -1 and are
         // ignored, so row 2 is the single row of section 0.
         for (int s : {1, 0, 2, -1}) product.add_row_section(s);
       },
       {"KDOSErows0[0]", "KDOSErows0[2]"}},
  };
  for (const FeatureLiquidCase& c : cases) {
    SCOPED_TRACE(c.name);
    Config config = planter_config(4, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
    c.setup(*config.mutable_fertility());
    configure(config);
    EXPECT_EQ(expected_with_prefix(expected(), "KDOSErows"), c.rows);
  }
}

// A section of several rows cannot tell from the configuration which row will report, so it
// expects none at first and then the lowest row that has reported.
TEST_F(FeatureExpectedTest, WideCustomSectionExpectsItsFirstReportingRow) {
  Config config = planter_config(4, Planter::DRIVE_SYSTEM_KROTOR, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  Product& product = expected_product(*config.mutable_fertility(), 0, Product::CONTROL_STYLE_KDOSE_HD);
  product.set_row_control_module(Product::ROW_CONTROL_MODULE_HD_1);
  product.set_swath_control_style(Product::SWATH_CONTROL_STYLE_CUSTOM);
  product.set_section_count(1);
  for (int s : {0, 0, 0, 0}) product.add_row_section(s);
  configure(config);
  EXPECT_EQ(expected_with_prefix(expected(), "KDOSErows"), Names{"KDOSErows0[0]"});

  // Row 4 reports before row 3, which shows that "first" means the lowest entry and not the
  // earliest report.
  status_.liquid_seen(Comm::LiquidModuleKind::ROW_CONTROL, 4, 0, 1'000'000);
  status_.liquid_seen(Comm::LiquidModuleKind::ROW_CONTROL, 3, 0, 1'000'000);
  // The expectation now depends on the reports, so it is derived again before it is read.
  status_.recompute();
  EXPECT_EQ(expected_with_prefix(expected(), "KDOSErows"), (Names{"KDOSErows0[0]", "KDOSErows0[3]"}));
}

}  // namespace
