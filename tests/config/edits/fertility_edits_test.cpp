// The liquid fertility product operations beyond one field: the product and
// row guards, the lists they pad, the section rule they run, the manual
// rates they trim and the pressure-sensor defaults they bring back.
#include "config/edits/fertility/fertility_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/change_set/message_fill.h"
#include "edit_outcome.h"
#include "support/numbered.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility;
using veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;
using FertilityProduct = PlanterConfig_Fertility_Product;
namespace edit = veltrin::config;

// Widens the entries to double, so that integer sections and float rates can share one type of
// expected list.
template <class List>
std::vector<double> fertility_list_values(const List& list) {
  return std::vector<double>(list.begin(), list.end());
}

// The committed product `index`; fails the test when nothing was committed.
const FertilityProduct& committed_product(const EditOutcome& outcome, int index) {
  // Static, because the function returns a reference that must outlive the call. The other return
  // points into the outcome, so callers have to keep that alive while they use the product.
  static const FertilityProduct kNone;
  EXPECT_EQ(outcome.committed.size(), 1u) << outcome.result.message;
  // The size is tested first, so committed[0] is not read from an empty list. ADD_FAILURE records
  // the failure without leaving the function, as an ASSERT macro would need a void return type.
  if (outcome.committed.size() != 1u || outcome.committed[0].fertility().product_size() <= index) {
    ADD_FAILURE() << "no product " << index;
    return kNone;
  }
  return outcome.committed[0].fertility().product(index);
}

// Valid indexes are products 0 and 1, rows 0 to 53 and set points 0 to 7, and most cases sit one
// past an end. Where two arguments are bad, the expected message is the product's, which fixes the
// order of the checks.
TEST(FertilityEditsTest, RefusedIndexesWriteNothingAndTheProductTestComesFirst) {
  PlanterConfig current;
  current.mutable_fertility()->add_product();
  const struct {
    const char* name;
    std::function<ValidationResult(Handle)> edit;
    const char* refusal;
  } cases[] = {
      {"product 2", [](Handle h) { return edit::set_fertility_product_tank_volume(h, 2, 10.0f); },
       "Invalid Fertility product"},
      {"product -1", [](Handle h) { return edit::set_fertility_product_enabled(h, static_cast<unsigned>(-1), true); },
       "Invalid Fertility product"},
      {"row 54", [](Handle h) { return edit::set_fertility_product_row_section(h, 0, 54, 1); },
       "Invalid Fertility section"},
      {"product 2, row 54", [](Handle h) { return edit::set_fertility_product_row_section(h, 2, 54, 1); },
       "Invalid Fertility product"},
      {"adjustment row 54", [](Handle h) { return edit::set_fertility_product_row_adjustment(h, 1, 54, 1.0f); },
       "Invalid Fertility section"},
      {"set point 8", [](Handle h) { return edit::set_fertility_product_liquid_rate(h, 1, 8, 5.0f); },
       "Invalid fertility product rate set-point index"},
      {"product 2, set point 9", [](Handle h) { return edit::set_fertility_product_liquid_rate(h, 2, 9, 5.0f); },
       "Invalid Fertility product"},
      {"undeclared mode on product 2",
       [](Handle h) {
         // The value 9 is not a declared mode, so this call has two faults and must report the
         // product first.
         return edit::set_fertility_product_saved_vr_mode(h, 2, veltrin::config::PlanterConfig_VariableRate_VRMode(9));
       },
       "Invalid Fertility product"},
      {"undeclared style on product 2",
       [](Handle h) {
         return edit::set_fertility_product_control_style(h, 2, PlanterConfig_Fertility_Product::ControlStyle(9));
       },
       "Invalid Fertility product"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager(current);
    {
      // The handle lives in its own block so that it is released before the queue is read below.
      // Reading the queue while it was open could miss a commit.
      const Handle change_set;
      EXPECT_EQ(c.edit(change_set).message, c.refusal);
      // Some cases name product 1, which is a valid index but not yet stored. If the list were
      // extended before the row or set point was checked, the size here would be 2.
      EXPECT_EQ(change_set->fertility().product_size(), 1);
    }
    EXPECT_TRUE(manager->take_queued().empty());
    EXPECT_TRUE(manager->take_reported().empty());
  }
}

// The accepting side of the limits refused above: 53 is the last row and 7 the last set point.
// Both start from an empty configuration, so a missing product is no reason to refuse.
TEST(FertilityEditsTest, TheLastRowAndSetPointAreAccepted) {
  EXPECT_TRUE(run_edit(PlanterConfig(), [](Handle h) {
                return edit::set_fertility_product_row_section(h, 0, 53, 3);
              }).result.ok);
  EXPECT_TRUE(run_edit(PlanterConfig(), [](Handle h) {
                return edit::set_fertility_product_liquid_rate(h, 0, 7, 3.0f);
              }).result.ok);
}

// Index 0 on an empty configuration creates one product, not the pair that choosing a fertility
// system creates. Writing false still has to commit the field, and the has_ checks matter because
// an unset field also reads as its default.
TEST(FertilityEditsTest, EnablingAProductAddsOnlyThatProductAtItsDefaults) {
  const EditOutcome outcome =
      run_edit(PlanterConfig(), [](Handle h) { return edit::set_fertility_product_enabled(h, 0, false); });
  ASSERT_EQ(outcome.committed.size(), 1u);
  ASSERT_EQ(outcome.committed[0].fertility().product_size(), 1);
  const FertilityProduct& product = outcome.committed[0].fertility().product(0);
  EXPECT_TRUE(product.has_enabled());
  EXPECT_FALSE(product.enabled());
  EXPECT_TRUE(product.has_pump_cal_flow_1());
  EXPECT_EQ(product.pump_cal_flow_1(), 10.0f);
}

// The product list grows up to the index, each new product stating its
// defaults; the products already there keep everything but the field written.
TEST(FertilityEditsTest, AProductIsCreatedUpToItsIndexAndOnlyItsFieldChanges) {
  using VRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;
  // The pairs cover an index inside the list, one just past it and one that skips an entry. With
  // no products and index 1, product 0 must be created as well.
  const struct {
    int products;
    unsigned index;
  } cases[] = {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.products) + " products, index " + std::to_string(c.index));
    PlanterConfig current;
    for (int p = 0; p < c.products; ++p) {
      FertilityProduct& product = *current.mutable_fertility()->add_product();
      product.set_blend_name(numbered("P", p));
      product.set_saved_vr_mode(VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC);
    }
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return edit::set_fertility_product_saved_vr_mode(
          h, c.index, VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC_HOLD);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    // A commit leaves out what did not change, so the current configuration is filled in first.
    // Without that, the blend names and modes of untouched products could not be compared.
    PlanterConfig after = outcome.committed[0];
    edit::fill_from_current(current, &after);
    // The list grows to index + 1 but does not shrink: two products with index 0 stay two, and
    // none with index 1 become two.
    const int expected_products = std::max(c.products, static_cast<int>(c.index) + 1);
    ASSERT_EQ(after.fertility().product_size(), expected_products);
    for (int p = 0; p < expected_products; ++p) {
      SCOPED_TRACE(p);
      const FertilityProduct& product = after.fertility().product(p);
      if (p == static_cast<int>(c.index)) {
        EXPECT_EQ(product.saved_vr_mode(), VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC_HOLD);
      } else if (p < c.products) {
        EXPECT_EQ(product.saved_vr_mode(), VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC);
      } else {
        // A product created on the way to the index states its manual mode explicitly. The value
        // alone would not show that, since an unset field can read the same.
        EXPECT_TRUE(product.has_saved_vr_mode());
        EXPECT_EQ(product.saved_vr_mode(), VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_MANUAL);
        EXPECT_EQ(product.placement_hardware_name(), "unspecified");
      }
      if (p < c.products) {
        EXPECT_EQ(product.blend_name(), numbered("P", p));
      }
    }
  }
}

// Rows and set points past a list's end pad it first, never writing past it.
TEST(FertilityEditsTest, RowAndRateListsArePaddedUpToTheEntryWritten) {
  // Two rates are stored and no row lists, so the cases cover padding after existing entries as
  // well as from nothing.
  PlanterConfig current;
  current.mutable_fertility()->add_product()->add_liquid_rate(4.0f);
  current.mutable_fertility()->mutable_product(0)->add_liquid_rate(6.0f);
  // The filler depends on the list. Writing set point 5 after {4, 6} adds zeros at 2 to 4, and row
  // adjustments are padded with zeros too, but row sections are padded with -1, because 0 is
  // itself a section number.
  const struct {
    const char* name;
    std::function<ValidationResult(Handle)> edit;
    std::function<std::vector<double>(const FertilityProduct&)> list;
    std::vector<double> expected;
  } cases[] = {
      {"rate set point 5 over two",
       [](Handle h) { return edit::set_fertility_product_liquid_rate(h, 0, 5, 9.0f); },
       [](const FertilityProduct& p) { return fertility_list_values(p.liquid_rate()); },
       {4, 6, 0, 0, 0, 9}},
      {"row adjustment 5 over none",
       [](Handle h) { return edit::set_fertility_product_row_adjustment(h, 0, 5, 1.5f); },
       [](const FertilityProduct& p) { return fertility_list_values(p.row_adjustment()); },
       {0, 0, 0, 0, 0, 1.5}},
      {"row 5 section 2 without a controlling system",
       [](Handle h) { return edit::set_fertility_product_row_section(h, 0, 5, 2); },
       [](const FertilityProduct& p) { return fertility_list_values(p.row_section()); },
       {-1, -1, -1, -1, -1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome outcome = run_edit(current, c.edit);
    EXPECT_EQ(c.list(committed_product(outcome, 0)), c.expected);
  }
}

// Set point 1 on an empty configuration gives one product with the list {0, 2}. Had the fertility
// system's rule run as well, there would be two products with eight set points each.
TEST(FertilityEditsTest, ARateSetPointRunsNoRule) {
  const EditOutcome outcome =
      run_edit(PlanterConfig(), [](Handle h) { return edit::set_fertility_product_liquid_rate(h, 0, 1, 2.0f); });
  ASSERT_EQ(outcome.committed.size(), 1u);
  EXPECT_EQ(outcome.committed[0].fertility().product_size(), 1);
  EXPECT_EQ(fertility_list_values(outcome.committed[0].fertility().product(0).liquid_rate()),
            (std::vector<double>{0, 2}));
}

// The row count and swath style are the inputs that vary the section rule. The fertility system is
// left unset, so each test has to choose it through an edit.
PlanterConfig kdose_hd_planter(uint32_t rows, PlanterConfig_Fertility_Product::SwathControlStyle swath) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  FertilityProduct* product = config.mutable_fertility()->add_product();
  product->set_control_style(PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD);
  product->set_swath_control_style(swath);
  return config;
}

// Gives 0 to count - 1, the row sections expected when row r is driven by section r.
std::vector<double> counting_up(int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(i);
  return values;
}

// Under this system the section count follows the planter's rows, capped at 54: 16 rows give 16
// sections and 60 rows give 54. Row r then takes section r. A custom swath style switches the rule
// off for that product.
TEST(FertilityEditsTest, TheSectionRuleGivesEachRowItsSectionUnderARowControllingSystem) {
  const struct {
    const char* name;
    uint32_t rows;
    PlanterConfig_Fertility_Product::SwathControlStyle swath;
    std::function<ValidationResult(Handle)> edit;
    uint32_t expected_count;
  } cases[] = {
      {"system on 16 rows", 16, PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING,
       [](Handle h) {
         return edit::set_fertility_fertility_system(h, PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
       },
       16},
      {"system on 60 rows", 60, PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING,
       [](Handle h) {
         return edit::set_fertility_fertility_system(h, PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
       },
       54},
      {"section count 6 rewritten", 16, PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING,
       [](Handle h) {
         // The system has to be set first, as it is what makes the rule apply to the count written
         // next. Both calls share one change set through h, so a single commit is expected. The 6
         // is then replaced by the planter's 16.
         edit::set_fertility_fertility_system(h, PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
         return edit::set_fertility_product_section_count(h, 0, 6);
       },
       16},
      {"section count 6 kept when custom", 16, PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_CUSTOM,
       [](Handle h) {
         edit::set_fertility_fertility_system(h, PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
         // The same two edits as the case before, but the custom swath style lets the 6 stand.
         return edit::set_fertility_product_section_count(h, 0, 6);
       },
       6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager(kdose_hd_planter(c.rows, c.swath));
    { c.edit(Handle()); }
    // The temporary handle is gone by now, so its change set has already been queued.
    const std::vector<PlanterConfig> committed = manager->take_queued();
    ASSERT_EQ(committed.size(), 1u);
    const PlanterConfig_Fertility& fertility = committed[0].fertility();
    // One product was stored, so the second comes from choosing the system.
    ASSERT_EQ(fertility.product_size(), 2);
    EXPECT_EQ(fertility.product(0).section_count(), c.expected_count);
    // With custom swath control the rows are not derived from the count, so there is no list to
    // expect.
    if (c.swath != PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_CUSTOM) {
      EXPECT_EQ(fertility_list_values(fertility.product(0).row_section()),
                counting_up(static_cast<int>(c.expected_count)));
    }
    // The default product is disabled: its sections stay.
    EXPECT_EQ(fertility.product(1).row_section_size(), 0);
    // The set points are filled in even for a disabled product, unlike the sections.
    EXPECT_EQ(fertility.product(1).liquid_rate_size(), 8);
  }
}

// The stored product still has the KDOSE_HD control style and a tied swath, so the system alone
// decides here that no sections are assigned. The second product and the eight set points do not
// depend on that choice.
TEST(FertilityEditsTest, AnotherSystemStillGivesTwoProductsWithEightSetPointsButNoSections) {
  const EditOutcome outcome = run_edit(
      kdose_hd_planter(16, PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING), [](Handle h) {
        return edit::set_fertility_fertility_system(h, PlanterConfig_Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID);
      });
  const FertilityProduct& first = committed_product(outcome, 0);
  EXPECT_EQ(first.liquid_rate_size(), 8);
  EXPECT_FALSE(first.has_section_count());
  EXPECT_EQ(first.row_enabled_size(), 0);
  EXPECT_EQ(committed_product(outcome, 1).liquid_rate_size(), 8);
}

// Returns zero-based indexes, so a planter's first row appears as 0 in the expected lists.
std::vector<int> fertility_enabled_rows(const FertilityProduct& product) {
  std::vector<int> rows;
  for (int i = 0; i < product.row_enabled_size(); ++i) {
    if (product.row_enabled(i)) rows.push_back(i);
  }
  return rows;
}

// Odd and even count rows from one, so odd means indexes 0, 2, 4 and 6. With 7 rows the middle one
// belongs to the left: left takes 0 to 3 and right takes 4 to 6.
TEST(FertilityEditsTest, TheRowOptionEnablesTheRowsItSelectsOfThePlanter) {
  const struct {
    edit::PlanterConfig_ActiveRows option;
    uint32_t rows;
    std::vector<int> expected;
  } cases[] = {
      {PlanterConfig::ACTIVE_ROWS_ODD, 8, {0, 2, 4, 6}},  {PlanterConfig::ACTIVE_ROWS_EVEN, 8, {1, 3, 5, 7}},
      {PlanterConfig::ACTIVE_ROWS_LEFT, 7, {0, 1, 2, 3}}, {PlanterConfig::ACTIVE_ROWS_RIGHT, 7, {4, 5, 6}},
      {PlanterConfig::ACTIVE_ROWS_CUSTOM, 7, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    PlanterConfig current;
    current.mutable_planter()->set_num_rows(c.rows);
    FertilityProduct* stored = current.mutable_fertility()->add_product();
    // Stores {false, false, true}. Row 2 must be switched off by the even and right options, which
    // shows that old flags are overwritten and not merged.
    for (int row = 0; row < 3; ++row) stored->add_row_enabled(row == 2);
    const EditOutcome outcome =
        run_edit(current, [&](Handle h) { return edit::set_fertility_product_enabled_rows_option(h, 0, c.option); });
    const FertilityProduct& product = committed_product(outcome, 0);
    EXPECT_EQ(product.enabled_rows(), c.option);
    if (c.option == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
      EXPECT_EQ(product.row_enabled_size(), 0);  // not written
    } else {
      // The list has 54 entries whatever the planter's size. Rows beyond the planter are written
      // as disabled, so 8 rows with the even option end at index 7.
      EXPECT_EQ(product.row_enabled_size(), 54);
      EXPECT_EQ(fertility_enabled_rows(product), c.expected);
    }
  }
}

TEST(FertilityEditsTest, CustomRowsEnableEveryRowWithANonZeroByte) {
  // The braces zero every flag, so rows 1 and 53 are the only ones enabled. The 7 shows that a
  // flag is tested against zero, not against 1.
  edit::FertilityRowFlags flags{};
  flags[1] = 7;
  flags[53] = 1;
  const EditOutcome outcome =
      run_edit(PlanterConfig(), [&](Handle h) { return edit::set_fertility_product_custom_rows(h, 1, flags); });
  const FertilityProduct& product = committed_product(outcome, 1);
  EXPECT_EQ(product.enabled_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(fertility_enabled_rows(product), (std::vector<int>{1, 53}));
}

// The argument covers 54 rows but 56 are stored, so entries 54 and 55 must keep their 9. Entries
// left at zero are real values and not gaps: row 1 changes from 9 to section 0.
TEST(FertilityEditsTest, RowSectionsWriteTheFirst54RowsAndKeepTheRest) {
  PlanterConfig current;
  FertilityProduct* stored = current.mutable_fertility()->add_product();
  for (int row = 0; row < 56; ++row) stored->add_row_section(9);
  edit::FertilityRowSections sections{};
  sections[0] = -1;
  sections[53] = 5;
  const EditOutcome outcome =
      run_edit(current, [&](Handle h) { return edit::set_fertility_product_row_sections(h, 0, sections); });
  const FertilityProduct& product = committed_product(outcome, 0);
  ASSERT_EQ(product.row_section_size(), 56);
  EXPECT_EQ(product.row_section(0), -1);
  EXPECT_EQ(product.row_section(1), 0);
  EXPECT_EQ(product.row_section(53), 5);
  EXPECT_EQ(product.row_section(55), 9);
}

// The number kept is the smallest of the rates given, the section count and 54. Six rates for 4
// sections are cut to 4, two rates stay two without padding, no sections keep none, and 60 of each
// are cut to 54.
TEST(FertilityEditsTest, ManualRatesAreAsManyAsTheSectionsAndAtMost54) {
  const struct {
    uint32_t sections;
    int given;
    int kept;
  } cases[] = {{4, 6, 4}, {4, 2, 2}, {0, 3, 0}, {60, 60, 54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sections << " sections, " << c.given << " rates");
    PlanterConfig current;
    FertilityProduct* stored = current.mutable_fertility()->add_product();
    stored->set_section_count(c.sections);
    // This old rate must disappear, so the new list has to replace the stored one and not be
    // appended to it.
    stored->add_section_manual_rate(99.0f);
    std::vector<float> rates;
    // Tenths are mostly inexact as floats. The comparison is still exact, because both sides start
    // from the same float and are widened the same way.
    for (int i = 0; i < c.given; ++i) rates.push_back(static_cast<float>(i) / 10.0f);
    const EditOutcome outcome =
        run_edit(current, [&](Handle h) { return edit::set_fertility_product_section_manual_rates(h, 0, rates); });
    const FertilityProduct& product = committed_product(outcome, 0);
    EXPECT_EQ(fertility_list_values(product.section_manual_rate()),
              fertility_list_values(std::vector<float>(rates.begin(), rates.begin() + c.kept)));
  }
}

// Switching from a custom sensor to a standard one replaces the stored 300 psi with 200 and the 0
// to 5 range with 0.5 to 4.5. The zero-pressure voltage is not among the fields reset, so it is
// missing from the commit.
TEST(FertilityEditsTest, AStandardPressureSensorBringsBackTheDefaultRangeAndFullScale) {
  PlanterConfig current;
  FertilityProduct* stored = current.mutable_fertility()->add_product();
  stored->set_pressure_sensor_type(PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_CUSTOM);
  stored->set_pressure_sensor_max_psi(300.0f);
  stored->set_pressure_sensor_voltage_range(PlanterConfig_Fertility_Product::PRESSURE_SENSOR_VOLTAGE_RANGE_0_TO_5);
  stored->set_pressure_sensor_voltage_zero_psi(0.5f);
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return edit::set_fertility_product_pressure_sensor_type(
        h, 0, PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_VELTRIN);
  });
  const FertilityProduct& product = committed_product(outcome, 0);
  EXPECT_TRUE(product.has_pressure_sensor_max_psi());
  EXPECT_EQ(product.pressure_sensor_max_psi(), 200.0f);
  EXPECT_EQ(product.pressure_sensor_voltage_range(),
            PlanterConfig_Fertility_Product::PRESSURE_SENSOR_VOLTAGE_RANGE_0P5_TO_4P5);
  EXPECT_FALSE(product.has_pressure_sensor_voltage_zero_psi());

  // Choosing custom must leave the full scale alone, since for such a sensor the stored 300 is the
  // setting to keep.
  const EditOutcome custom = run_edit(current, [](Handle h) {
    return edit::set_fertility_product_pressure_sensor_type(
        h, 0, PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_CUSTOM);
  });
  EXPECT_FALSE(committed_product(custom, 0).has_pressure_sensor_max_psi());
}

// All three edits share one change set, so the sensor type has to undo the 500 psi and the range
// written just before it. The stored full scale is already 200, which leaves no difference in
// either field to commit.
TEST(FertilityEditsTest, AStandardSensorDropsEarlierWritesWhenTheStoredValuesAreTheDefaults) {
  PlanterConfig current;
  current.mutable_fertility()->add_product()->set_pressure_sensor_max_psi(200.0f);
  ScopedConfigManager manager(current);
  {
    const Handle change_set;
    edit::set_fertility_product_pressure_sensor_max_psi(change_set, 0, 500.0f);
    edit::set_fertility_product_pressure_sensor_voltage_range(
        change_set, 0, PlanterConfig_Fertility_Product::PRESSURE_SENSOR_VOLTAGE_RANGE_NO_SENSOR);
    EXPECT_TRUE(edit::set_fertility_product_pressure_sensor_type(
                    change_set, 0, PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_VELTRIN)
                    .ok);
    // Read while the change set is still open, this shows the value as edited so far, already back
    // from 500 to 200.
    EXPECT_EQ(change_set->fertility().product(0).pressure_sensor_max_psi(), 200.0f);
  }
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  // Absent fields are the point here: a value of 200 would read the same whether it was committed
  // again or left out.
  EXPECT_FALSE(committed[0].fertility().product(0).has_pressure_sensor_max_psi());
  EXPECT_FALSE(committed[0].fertility().product(0).has_pressure_sensor_voltage_range());
}

// The three edits build on each other in one change set, and the result returned is that of the
// last. The calibration call takes no status, since it can only mark the pump calibrated, and the
// placement call writes both the hardware and its name.
TEST(FertilityEditsTest, CalibrationStatusPlacementAndEmptyBlendNameAreStored) {
  const EditOutcome outcome = run_edit(PlanterConfig(), [](Handle h) {
    edit::set_fertility_product_pump_cal_status(h, 0);
    edit::set_fertility_product_blend_name(h, 0, "");
    return edit::set_fertility_product_placement_hardware(
        h, 0, PlanterConfig_Fertility_Product::PLACEMENT_HARDWARE_IN_FURROW, "Tube");
  });
  const FertilityProduct& product = committed_product(outcome, 0);
  EXPECT_EQ(product.pump_cal_status(), PlanterConfig::CAL_STATUS_CALIBRATED);
  // Presence is checked apart from the value, because a field that was not written would read as
  // its default.
  EXPECT_TRUE(product.has_blend_name());
  EXPECT_EQ(product.blend_name(), "");
  EXPECT_EQ(product.placement_hardware(), PlanterConfig_Fertility_Product::PLACEMENT_HARDWARE_IN_FURROW);
  EXPECT_EQ(product.placement_hardware_name(), "Tube");
}

}  // namespace
