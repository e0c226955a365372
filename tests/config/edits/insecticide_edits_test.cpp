// The insecticide operations beyond one field: the system switch, the row
// choices, the set points and sections they grow, the rows sections give up
// to each other and the rate a newly assigned product brings.
#include "config/edits/insecticide/insecticide_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/sidedress_edits.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Insecticide;
using veltrin::config::PlanterConfig_Insecticide_InsecticideSection;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;
using InsecticideSection = PlanterConfig_Insecticide_InsecticideSection;
namespace edit = veltrin::config;

template <class Flags>
std::vector<int> insecticide_enabled_rows(const Flags& flags) {
  std::vector<int> rows;
  for (int i = 0; i < flags.size(); ++i) {
    if (flags.Get(i)) rows.push_back(i);
  }
  return rows;
}

const PlanterConfig_Insecticide& committed_insecticide(const EditOutcome& outcome) {
  static const PlanterConfig_Insecticide kNone;
  EXPECT_EQ(outcome.committed.size(), 1u) << outcome.result.message;
  return outcome.committed.size() == 1u ? outcome.committed[0].insecticide() : kNone;
}

edit::InsecticideRowFlags rows_from(int first, int last) {
  edit::InsecticideRowFlags flags{};
  for (int row = first; row <= last; ++row) flags[static_cast<std::size_t>(row)] = 1;
  return flags;
}

TEST(InsecticideEditsTest, TheSystemSwitchesTheInsecticideOnForAnySystemButNone) {
  for (const auto system : {PlanterConfig_Insecticide::OTHER, PlanterConfig_Insecticide::NONE}) {
    SCOPED_TRACE(system);
    PlanterConfig current;
    current.mutable_insecticide()->set_enabled(system == PlanterConfig_Insecticide::NONE);
    const EditOutcome outcome = run_edit(current, [&](Handle h) { return edit::set_insecticide_system(h, system); });
    const PlanterConfig_Insecticide& insecticide = committed_insecticide(outcome);
    EXPECT_EQ(insecticide.insecticide_system(), system);
    EXPECT_TRUE(insecticide.has_enabled());
    EXPECT_EQ(insecticide.enabled(), system != PlanterConfig_Insecticide::NONE);
  }
}

TEST(InsecticideEditsTest, TheRowChoiceEnablesItsRowsOfThePlanter) {
  const struct {
    int option;
    std::vector<int> expected;
  } cases[] = {
      {PlanterConfig::ACTIVE_ROWS_ODD, {0, 2, 4}},
      {PlanterConfig::ACTIVE_ROWS_LEFT, {0, 1, 2}},
      {PlanterConfig::ACTIVE_ROWS_RIGHT, {3, 4}},
      {PlanterConfig::ACTIVE_ROWS_CUSTOM, {7}},  // the stored flags stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    PlanterConfig current;
    current.mutable_planter()->set_num_rows(5);
    for (int row = 0; row < 8; ++row) current.mutable_insecticide()->add_rows_enabled(row == 7);
    const EditOutcome outcome =
        run_edit(current, [&](Handle h) { return edit::set_insecticide_rows_active_option(h, c.option); });
    const PlanterConfig_Insecticide& insecticide = committed_insecticide(outcome);
    EXPECT_EQ(insecticide.rows_active(), c.option);
    if (c.option == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
      EXPECT_EQ(insecticide.rows_enabled_size(), 0);
    } else {
      EXPECT_EQ(insecticide.rows_enabled_size(), 54);
      EXPECT_EQ(insecticide_enabled_rows(insecticide.rows_enabled()), c.expected);
    }
  }
}

// These guards write nothing and the change set is validated as it stands:
// the result is ok on a sound change set, the kept failure on a failed one.
TEST(InsecticideEditsTest, RefusedArgumentsWriteNothingAndStillValidate) {
  const struct {
    const char* name;
    std::function<ValidationResult(Handle)> edit;
  } cases[] = {
      {"set point 8", [](Handle h) { return edit::set_insecticide_set_point(h, 8, 1.0); }},
      {"set point -1", [](Handle h) { return edit::set_insecticide_set_point(h, -1, 1.0); }},
      {"row choice 7", [](Handle h) { return edit::set_insecticide_rows_active_option(h, 7); }},
      {"meter type 4", [](Handle h) { return edit::set_insecticide_meter_type(h, 4); }},
      {"rate mode 5", [](Handle h) { return edit::set_insecticide_saved_vr_mode(h, 5); }},
      {"section 4 rows", [](Handle h) { return edit::set_insecticide_section_rows_active(h, 4, 0); }},
      {"section -1 rows", [](Handle h) { return edit::set_insecticide_section_rows_active(h, -1, 0); }},
      {"section 0 choice 9", [](Handle h) { return edit::set_insecticide_section_rows_active(h, 0, 9); }},
      {"section 4 custom", [](Handle h) { return edit::set_insecticide_section_custom_rows(h, 4, rows_from(0, 1)); }},
      {"section 4 product", [](Handle h) { return edit::set_insecticide_section_product(h, 4, 1, "A", 2, "B"); }},
      {"section 4 mass", [](Handle h) { return edit::set_insecticide_section_cal_mass(h, 4, 0.5); }},
      {"section 4 rate", [](Handle h) { return edit::set_insecticide_section_application_rate(h, 4, 0.5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager;
    {
      const Handle change_set;
      EXPECT_TRUE(c.edit(change_set).ok);
    }
    for (const PlanterConfig& committed : manager->take_queued())
      EXPECT_EQ(committed.ByteSizeLong(), 0u) << committed.ShortDebugString();
    {
      const Handle change_set;
      change_set.fail("Rows must be set first.");
      EXPECT_EQ(c.edit(change_set).message, "A previous error occurred: Rows must be set first.");
    }
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

TEST(InsecticideEditsTest, TheSavedRateModeIsWritten) {
  const EditOutcome outcome = run_edit(PlanterConfig(), [](Handle h) {
    return edit::set_insecticide_saved_vr_mode(h, PlanterConfig_VariableRate::VR_MODE_AUTOMATIC);
  });
  EXPECT_EQ(committed_insecticide(outcome).saved_vr_mode(), PlanterConfig_VariableRate::VR_MODE_AUTOMATIC);
}

TEST(InsecticideEditsTest, ASetPointPastTheListsEndPadsItWithZeros) {
  PlanterConfig current;
  current.mutable_insecticide()->add_set_point(1.5);
  const EditOutcome outcome = run_edit(current, [](Handle h) { return edit::set_insecticide_set_point(h, 3, 2.5); });
  const auto& set_points = committed_insecticide(outcome).set_point();
  EXPECT_EQ(std::vector<double>(set_points.begin(), set_points.end()), (std::vector<double>{1.5, 0, 0, 2.5}));
}

TEST(InsecticideEditsTest, ASectionPastTheListGrowsItWithSectionsAtTheirDefaults) {
  const EditOutcome outcome =
      run_edit(PlanterConfig(), [](Handle h) { return edit::set_insecticide_section_cal_mass(h, 2, 0.25); });
  const PlanterConfig_Insecticide& insecticide = committed_insecticide(outcome);
  ASSERT_EQ(insecticide.section_size(), 3);
  EXPECT_EQ(insecticide.section(2).cal_mass(), 0.25);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(insecticide.section(i).has_cal_mass());
    EXPECT_TRUE(insecticide.section(i).has_rows_active());
    EXPECT_EQ(insecticide.section(i).rows_active(), PlanterConfig::ACTIVE_ROWS_NONE);
  }
}

TEST(InsecticideEditsTest, ASectionRateGrowsTheSectionsUpToItAndPastTheFourthWritesNothing) {
  PlanterConfig current;
  current.mutable_insecticide()->add_section()->set_application_rate(1.5);
  const struct {
    unsigned section;
    int sections_after;  // 0: nothing committed
  } cases[] = {{0, 1}, {2, 3}, {3, 4}, {4, 0}, {4294967295u, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const EditOutcome outcome =
        run_edit(current, [&](Handle h) { return edit::set_insecticide_section_application_rate(h, c.section, 2.25); });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;  // a refused section still validates
    if (c.sections_after == 0) {
      EXPECT_TRUE(outcome.committed.empty());
      continue;
    }
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& sections = outcome.committed[0].insecticide().section();
    ASSERT_EQ(sections.size(), c.sections_after);
    EXPECT_EQ(sections[static_cast<int>(c.section)].application_rate(), 2.25);
    for (int s = 1; s < c.sections_after; ++s) {
      if (s == static_cast<int>(c.section)) continue;
      EXPECT_TRUE(sections[s].has_application_rate());  // a new section states its defaults
      EXPECT_EQ(sections[s].application_rate(), 0.0);
    }
  }
}

TEST(InsecticideEditsTest, ASectionsNewRowsAreTakenFromTheOtherSections) {
  PlanterConfig current;
  current.mutable_planter()->set_num_rows(8);
  InsecticideSection* first = current.mutable_insecticide()->add_section();
  first->set_rows_active(PlanterConfig::ACTIVE_ROWS_ALL);
  for (int row = 0; row < 8; ++row) first->add_rows_enabled(true);
  InsecticideSection* second = current.mutable_insecticide()->add_section();
  second->set_rows_active(PlanterConfig::ACTIVE_ROWS_NONE);
  InsecticideSection* third = current.mutable_insecticide()->add_section();
  third->set_rows_active(PlanterConfig::ACTIVE_ROWS_RIGHT);
  third->add_rows_enabled(false);

  const EditOutcome outcome =
      run_edit(current, [](Handle h) { return edit::set_insecticide_section_custom_rows(h, 1, rows_from(0, 3)); });
  const PlanterConfig_Insecticide& insecticide = committed_insecticide(outcome);
  ASSERT_EQ(insecticide.section_size(), 3);
  EXPECT_EQ(insecticide_enabled_rows(insecticide.section(0).rows_enabled()), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(insecticide.section(0).rows_active(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(insecticide_enabled_rows(insecticide.section(1).rows_enabled()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(insecticide.section(1).rows_active(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // No overlap: the choice stays, the row list is written whole.
  EXPECT_FALSE(insecticide.section(2).has_rows_active());
  EXPECT_EQ(insecticide.section(2).rows_enabled_size(), 54);
}

TEST(InsecticideEditsTest, AProductForAnEmptySectionInSingleRateModeBringsTheFirstPositiveRate) {
  const struct {
    const char* name;
    PlanterConfig_VariableRate::VRManualMode mode;
    std::string held_product;
    std::string new_product;
    bool copies;
  } cases[] = {
      {"single, empty section", PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE, "", "Force", true},
      {"multiple", PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE, "", "Force", false},
      {"section had a product", PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE, "Aztec", "Force", false},
      {"product cleared", PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current;
    PlanterConfig_Insecticide& stored = *current.mutable_insecticide();
    stored.set_vr_manual_mode(c.mode);
    stored.add_section()->set_application_rate(0.0);
    stored.add_section()->set_application_rate(3.5);
    stored.add_section()->mutable_product()->set_name(c.held_product);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return edit::set_insecticide_section_product(h, 2, c.new_product.empty() ? -1 : 7, c.new_product,
                                                   c.new_product.empty() ? -1 : 3, c.new_product.empty() ? "" : "Amv");
    });
    const InsecticideSection& section = committed_insecticide(outcome).section(2);
    EXPECT_EQ(section.has_application_rate(), c.copies);
    if (c.copies) {
      EXPECT_EQ(section.application_rate(), 3.5);
    }
    EXPECT_EQ(section.product().name(), c.new_product);
    EXPECT_EQ(section.product().id(), c.new_product.empty() ? -1 : 7);
    EXPECT_EQ(section.product().company().id(), c.new_product.empty() ? -1 : 3);
  }
}

TEST(InsecticideEditsTest, RowListsAreWrittenForAll54Rows) {
  edit::InsecticideRowAdjustments adjustments{};
  adjustments[53] = 1.25f;
  const EditOutcome written = run_edit(PlanterConfig(), [&](Handle h) {
    edit::set_insecticide_non_seeding_rows_enabled(h, rows_from(50, 53));
    edit::set_insecticide_custom_rows(h, rows_from(2, 2));
    return edit::set_insecticide_row_adjustments(h, adjustments);
  });
  const PlanterConfig_Insecticide& insecticide = committed_insecticide(written);
  EXPECT_EQ(insecticide_enabled_rows(insecticide.non_seeding_row_enabled()), (std::vector<int>{50, 51, 52, 53}));
  EXPECT_EQ(insecticide_enabled_rows(insecticide.rows_enabled()), (std::vector<int>{2}));
  EXPECT_EQ(insecticide.rows_active(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  ASSERT_EQ(insecticide.row_adjustment_size(), 54);
  EXPECT_EQ(insecticide.row_adjustment(53), 1.25f);

  PlanterConfig current;
  for (int row = 0; row < 54; ++row) current.mutable_insecticide()->add_row_adjustment(2.0f);
  const EditOutcome zeroed = run_edit(current, [](Handle h) { return edit::zero_insecticide_row_adjustments(h); });
  const auto& zeros = committed_insecticide(zeroed).row_adjustment();
  EXPECT_EQ(std::vector<float>(zeros.begin(), zeros.end()), std::vector<float>(54, 0.0f));
}

TEST(InsecticideEditsTest, EnableAndDisableSwitchTheInsecticide) {
  const EditOutcome enabled = run_edit(PlanterConfig(), [](Handle h) { return edit::enable_insecticide(h); });
  EXPECT_TRUE(committed_insecticide(enabled).enabled());
  PlanterConfig on;
  on.mutable_insecticide()->set_enabled(true);
  const EditOutcome disabled = run_edit(on, [](Handle h) { return edit::disable_insecticide(h); });
  EXPECT_TRUE(committed_insecticide(disabled).has_enabled());
  EXPECT_FALSE(committed_insecticide(disabled).enabled());
}

TEST(SidedressEditsTest, AnOffsetIsValidatedOnceForItsThreeCoordinates) {
  const EditOutcome outcome =
      run_edit(PlanterConfig(), [](Handle h) { return edit::set_sidedress_exit_offset(h, 1.0f, -2.0f, 0.5f); });
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& offset = outcome.committed[0].sidedress().exit_offset();
  EXPECT_EQ(offset.x(), 1.0f);
  EXPECT_EQ(offset.y(), -2.0f);
  EXPECT_EQ(offset.z(), 0.5f);
  EXPECT_FALSE(outcome.committed[0].sidedress().has_wheel_offset());
}

}  // namespace
