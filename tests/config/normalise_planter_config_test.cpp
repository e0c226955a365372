// The cascade that makes a configuration self-consistent from its row count.
#include "config/planter/normalise_planter_config.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "config/planter/planter_config_init.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

// Per-row lists have 54 entries whatever the planter's size. The first 16 carry the planter's rows
// and the rest hold the value for an unused row: false, 0 or -1, depending on the list.
TEST(NormalisePlanterConfigTest, TheInitialPlanterPlantsItsSixteenRowsAcrossFortyFeet) {
  PlanterConfig config;
  initialise_planter_config(&config, false);
  const PlanterConfig_Planter& planter = config.planter();
  ASSERT_EQ(planter.row_active_size(), 54);
  for (int row = 0; row < 54; ++row) EXPECT_EQ(planter.row_active(row), row < 16) << row;
  // Sixteen rows at 2.5 feet each make 40 feet. The spacing follows from the offsets below: 37.5
  // feet between the first and last row, over 15 gaps.
  EXPECT_EQ(planter.effective_planter_width(), 40.0f);
  ASSERT_EQ(planter.row_exit_location_size(), 54);
  for (int row = 0; row < 54; ++row) EXPECT_EQ(planter.row_exit_location(row), row < 16 ? 1u : 0u) << row;
  ASSERT_EQ(planter.row_y_offset_size(), 54);
  // Offsets are in feet and centred on the planter, so the outer rows mirror each other. Row 16 is
  // unused and stays at 0.
  EXPECT_FLOAT_EQ(planter.row_y_offset(0), -18.75f);
  EXPECT_FLOAT_EQ(planter.row_y_offset(15), 18.75f);
  EXPECT_EQ(planter.row_y_offset(16), 0.0f);
  ASSERT_EQ(config.kalvorn().row_enabled_size(), 54);
  EXPECT_TRUE(config.kalvorn().row_enabled(15));
  EXPECT_FALSE(config.kalvorn().row_enabled(16));
  EXPECT_FALSE(config.has_insecticide());
  EXPECT_EQ(config.sensors().load().row_size(), 54);
  EXPECT_EQ(config.sensors().firmer().row_size(), 54);
  EXPECT_EQ(config.sensors().retrovel().row_size(), 54);
  ASSERT_EQ(config.variable_rate().row_section_size(), 54) << "no drive has rows: every row without a drive";
  for (int row = 0; row < 54; ++row) EXPECT_EQ(config.variable_rate().row_section(row), -1) << row;
  EXPECT_EQ(config.swath_control().coverage_pattern(), PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50)
      << "eight sections shared by sixteen rows";
}

// Row flags and optional sections that are absent stay absent, while the load-cell list is brought
// to 54 entries even in an empty configuration.
TEST(NormalisePlanterConfigTest, NothingPresentRewritesNoRowFlags) {
  PlanterConfig config;
  normalise_planter_config(config);
  EXPECT_EQ(config.planter().row_active_size(), 0);
  EXPECT_FALSE(config.has_kalvorn());
  EXPECT_FALSE(config.has_insecticide());
  EXPECT_EQ(config.sensors().load().row_size(), 54);
}

// Short lists are lengthened and existing entries kept: 2 sections become 4, and the first still
// has its mass of 7. Added sections start with product id -1 and no rows.
TEST(NormalisePlanterConfigTest, TheInsecticideSectionIsFilledOutAndKeepsWhatItHeld) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  PlanterConfig_Insecticide& insecticide = *config.mutable_insecticide();
  insecticide.set_rows_active(PlanterConfig::ACTIVE_ROWS_ALL);
  // Sixty is more than the 54 rows, to show that a longer list is not cut.
  for (int i = 0; i < 60; ++i) insecticide.add_row_adjustment(1.0f);
  insecticide.add_section()->set_cal_mass(7);
  insecticide.add_section();
  normalise_planter_config(config);
  EXPECT_EQ(insecticide.row_adjustment_size(), 60);
  EXPECT_EQ(insecticide.set_point_size(), 8);
  ASSERT_EQ(insecticide.section_size(), 4);
  EXPECT_EQ(insecticide.section(0).cal_mass(), 7);
  EXPECT_EQ(insecticide.section(3).product().id(), -1);
  EXPECT_EQ(insecticide.section(3).rows_active(), PlanterConfig::ACTIVE_ROWS_NONE);
  ASSERT_EQ(insecticide.rows_enabled_size(), 54);
  // With all rows active on an 8-row planter, indexes 0 to 7 are enabled and 8 is the first that
  // is not.
  EXPECT_TRUE(insecticide.rows_enabled(7));
  EXPECT_FALSE(insecticide.rows_enabled(8));
  EXPECT_FALSE(insecticide.section(3).rows_enabled(0));
}

TEST(NormalisePlanterConfigTest, AHydraulicDriveGetsItsClutch) {
  PlanterConfig config;
  config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  normalise_planter_config(config);
  EXPECT_EQ(config.swath_control().clutch_type(), PlanterConfig_SwathControl::CLUTCH_TYPE_HYDRAULIC_DRIVE);
}

// The two halves of a 4-row planter belong to different kinds of drive. Rows get their drive's
// number first, and the hydraulic swath sections are then derived from those numbers.
TEST(NormalisePlanterConfigTest, TheDrivesClaimTheirRowsAndFeedTheHydraulicSections) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  PlanterConfig_VariableRate_DriveSection& left = *rate.add_planting_drive_section();
  left.set_rows(PlanterConfig::ACTIVE_ROWS_LEFT);
  left.set_state(PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  for (int k = 0; k < 2; ++k) rate.add_planting_serial_drive();
  // Only the second serial drive is given rows. The first stays idle, so the expected number shows
  // that a drive is numbered by its position and not by the order of claims.
  rate.mutable_planting_serial_drive(1)->set_rows(PlanterConfig::ACTIVE_ROWS_RIGHT);
  rate.mutable_planting_serial_drive(1)->set_state(PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED);
  config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  normalise_planter_config(config);
  ASSERT_EQ(rate.row_section_size(), 54);
  EXPECT_EQ(rate.row_section(0), 0);
  EXPECT_EQ(rate.row_section(1), 0);
  // Serial drives are numbered from 6 on, after the drive sections, so the one at index 1 is 7.
  // Row 4 is past the planter and gets -1.
  EXPECT_EQ(rate.row_section(2), 7);
  EXPECT_EQ(rate.row_section(3), 7);
  EXPECT_EQ(rate.row_section(4), -1);
  const PlanterConfig_SwathControl& swath = config.swath_control();
  // Swath sections are numbered without gaps: drive 0 becomes section 0 and drive 7 becomes
  // section 1, which makes two. Each covers two rows, so the coverage cannot be of single rows.
  EXPECT_EQ(swath.section_count(), 2u);
  ASSERT_EQ(swath.row_swath_section_size(), 54);
  EXPECT_EQ(swath.row_swath_section(1), 0);
  EXPECT_EQ(swath.row_swath_section(2), 1);
  EXPECT_EQ(swath.row_swath_section(4), -1);
  EXPECT_EQ(swath.coverage_pattern(), PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50);
}

// One section per row forces single-row coverage. With shared sections single rows are impossible
// and become the 50/50 split, while a pattern that suits shared sections, such as under-plant, is
// kept.
TEST(NormalisePlanterConfigTest, TheCoveragePatternFollowsTheSections) {
  const struct {
    std::vector<int32_t> sections;
    PlanterConfig_SwathControl::CoveragePattern before;
    PlanterConfig_SwathControl::CoveragePattern after;
  } cases[] = {
      {{0, 1, 2, 3},
       PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT,
       PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS},
      {{0, 0, 1, 1},
       PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS,
       PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50},
      {{0, 0, 1, 1},
       PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT,
       PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT},
  };
  for (const auto& c : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(4);
    for (const int32_t section : c.sections) config.mutable_swath_control()->add_row_swath_section(section);
    config.mutable_swath_control()->set_coverage_pattern(c.before);
    normalise_planter_config(config);
    EXPECT_EQ(config.swath_control().coverage_pattern(), c.after)
        << PlanterConfig_SwathControl::CoveragePattern_Name(c.before);
  }
}

// Each part starts out in conflict with another, so the result depends on the order of the
// cascade: the coverage pattern must be worked out from the sections that the kRotor drive leaves
// behind, not from those set here.
TEST(NormalisePlanterConfigTest, SetPointsSwathStyleHybridsAndFertilityAreSettledBeforeTheCoverage) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  config.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(PlanterConfig_SwathControl::CLUTCH_TYPE_AIR);
  // Two rows share each section here, which would rule out single-row coverage if these sections
  // were still in force when the pattern is chosen.
  for (int32_t section : {0, 0, 1, 1}) swath->add_row_swath_section(section);
  swath->set_coverage_pattern(PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT);
  // The first set point already claims all rows, so the second, on the odd rows, has none left and
  // must end up with none assigned.
  for (auto rows : {PlanterConfig_Population::ASSIGNED_ROWS_ALL, PlanterConfig_Population::ASSIGNED_ROWS_ODD}) {
    config.mutable_population()->add_set_point(30000);
    config.mutable_population()->add_assigned_rows(rows);
  }
  auto* crop = config.add_crop();
  for (const char* name : {"a", "b"}) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(name);
    // Both hybrids claim the same active slot 0. The first in the list keeps it and the other is
    // set to -1.
    hybrid->set_active(0);
  }

  normalise_planter_config(config);

  // kRotor clutches: one section per row, so the coverage is of single rows.
  EXPECT_EQ(config.swath_control().control_style(), PlanterConfig_SwathControl::CONTROL_KROTOR);
  EXPECT_EQ(config.swath_control().clutch_type(), PlanterConfig_SwathControl::CLUTCH_TYPE_KROTOR_SINGLE);
  EXPECT_EQ(config.swath_control().coverage_pattern(), PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS);
  EXPECT_EQ(config.population().assigned_rows(1), PlanterConfig_Population::ASSIGNED_ROWS_NONE);
  EXPECT_EQ(config.crop(0).seed_hybrid(0).active(), 0);
  EXPECT_EQ(config.crop(0).seed_hybrid(1).active(), -1);
  EXPECT_EQ(config.fertility().product_size(), 2);
}

// One factor exists, with only its proportional gain set. That 9 survives, its other three values
// are filled in, and two more factors are added to make three.
TEST(NormalisePlanterConfigTest, ControlFactorDefaultsFillOnlyMissingFactors) {
  PlanterConfig config;
  config.mutable_nimbrel()->add_control_factors()->set_proportional(9);
  config.mutable_planter()->set_make(PlanterConfig_Planter::PLANTER_MAKE_KINZE);
  default_nimbrel_control_factors(config);
  const struct {
    uint32_t integral_down, integral_lift, ground_contact, proportional;
  } expected[] = {{12, 10, 20, 9}, {15, 13, 20, 10}, {18, 16, 20, 13}};
  const auto& factors = config.nimbrel().control_factors();
  ASSERT_EQ(factors.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(factors[i].integral_down(), expected[i].integral_down);
    EXPECT_EQ(factors[i].integral_lift(), expected[i].integral_lift);
    EXPECT_EQ(factors[i].ground_contact(), expected[i].ground_contact);
    EXPECT_EQ(factors[i].proportional(), expected[i].proportional);
  }
  // Last the sensor type of the make, with its gains.
  EXPECT_EQ(config.down_force().sensor_type(), PlanterConfig_DownForce::SENSOR_TYPE_KINZE_TESSIK_LINK);
  EXPECT_EQ(config.sensors().load().row_size(), 54);
}

// The plain message goes through the full cascade and the wrapper through the follow-up to a
// row-count change; both must reach the same configuration.
TEST(NormalisePlanterConfigTest, TheRowCountFollowUpIsTheCascadeOverTheChange) {
  PlanterConfig start;
  initialise_planter_config(&start, false);
  // Written without renormalising, so the per-row lists still describe 16 rows. Bringing them to
  // 12 is the work under test.
  start.mutable_planter()->set_num_rows(12);
  start.clear_insecticide();
  const auto results = written_in_each_form(start, [](auto& config) {
    // Each function accepts just one of the two types. The branch has to be settled at compile
    // time, since the one not taken would not compile for the other type.
    if constexpr (std::is_same_v<std::decay_t<decltype(config)>, PlanterConfig>) {
      normalise_planter_config(config);
    } else {
      follow_row_count_change(config);
    }
  });
  for (const auto& [form, config] : results) {
    SCOPED_TRACE(form);
    EXPECT_EQ(set_rows(config.planter().row_active()), row_range(0, 11));
    EXPECT_EQ(config.planter().row_active_size(), 54);
    EXPECT_GE(config.sensors().firmer().row_size(), 54);
    EXPECT_FALSE(config.has_insecticide());
  }
  // Equivalent treats an unset field and one holding its default as equal, so the two forms may
  // differ in which defaults they write out.
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equivalent(results[0].second, results[1].second));
}

TEST(NormalisePlanterConfigTest, TheRowCountLimitsFollowThePlanterType) {
  PlanterConfig stored;
  initialise_planter_config(&stored, false);
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  EXPECT_TRUE(num_rows_limits(tree).validate(16).ok);
  // The number fits an unsigned 32-bit field but would be negative as a signed one, so this also
  // catches a comparison made in the signed type.
  EXPECT_FALSE(num_rows_limits(tree).validate(4000000000u).ok);
}

}  // namespace
}  // namespace veltrin::config
