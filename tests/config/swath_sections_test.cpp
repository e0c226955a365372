// The swath sections of the running hydraulic drives.
#include "config/swath/swath_sections.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using SwathSettings = PlanterConfig_SwathControl;
using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;

// A hydraulic-drive planter whose rows are fed by the owners given.
PlanterConfig hydraulic_planter(uint32_t rows, const std::vector<int32_t>& owners) {
  // Owner n at position r means that row r is fed by drive n. The hydraulic style is set here
  // because the refresh leaves other styles alone; a test for such a style overrides it
  // afterwards.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  config.mutable_swath_control()->set_control_style(SwathSettings::CONTROL_HYDRAULIC_DRIVE);
  for (const int32_t owner : owners) config.mutable_variable_rate()->add_row_section(owner);
  return config;
}

std::vector<int32_t> swath_sections(const PlanterConfig& config) {
  const auto& list = config.swath_control().row_swath_section();
  return {list.begin(), list.end()};
}

// Running drives get consecutive section numbers in drive order, with stopped ones skipped. Owners
// 0 to 5 are drive sections and 6 to 9 serial drives, so with 0, 2 and 6 running these become
// sections 0, 1 and 2. Rows owned by 1 (stopped), 9 (not enabled), 12 (no such drive) or -1 get no
// section.
TEST(SwathSectionsTest, TheRunningHydraulicDrivesAreNumberedAsSections) {
  std::vector<int32_t> owners{0, 1, 2, 6, -1, 12, 9, 0, 2, 6, 0, 2};  // 12 rows named
  PlanterConfig config = hydraulic_planter(12, owners);
  auto* rate = config.mutable_variable_rate();
  for (int i = 0; i < 3; ++i) rate->add_planting_drive_section();
  rate->mutable_planting_drive_section(0)->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  rate->mutable_planting_drive_section(2)->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  rate->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  config.mutable_swath_control()->set_coverage_pattern(SwathSettings::COVERAGE_PATTERN_OVER_PLANT);
  refresh_hydraulic_swath_sections(config);
  EXPECT_EQ(config.swath_control().section_count(), 3u);
  std::vector<int32_t> expected{0, -1, 1, 2, -1, -1, -1, 0, 1, 2, 0, 1};
  expected.resize(54, -1);
  EXPECT_EQ(swath_sections(config), expected);
  // Only three drive sections and one serial drive were added above, so the refresh also fills
  // both lists up to their full length.
  EXPECT_EQ(config.variable_rate().planting_drive_section_size(), 6);
  EXPECT_EQ(config.variable_rate().planting_serial_drive_size(), 4);
  // Rows 0, 7 and 10 share section 0, so over planting still fits and is kept.
  EXPECT_EQ(config.swath_control().coverage_pattern(), SwathSettings::COVERAGE_PATTERN_OVER_PLANT);
}

// The rows name drives 0 and 6, but neither is in the configuration, so the old count and pattern
// have to be replaced.
TEST(SwathSectionsTest, WithoutARunningHydraulicDriveNoRowHasASection) {
  PlanterConfig config = hydraulic_planter(4, {0, 0, 6, 6});
  config.mutable_swath_control()->set_section_count(5);
  config.mutable_swath_control()->set_coverage_pattern(SwathSettings::COVERAGE_PATTERN_UNDER_PLANT);
  refresh_hydraulic_swath_sections(config);
  // The count must be written as 0 and stay present, not merely be cleared so that it reads as 0.
  EXPECT_TRUE(config.swath_control().has_section_count());
  EXPECT_EQ(config.swath_control().section_count(), 0u);
  EXPECT_EQ(swath_sections(config), std::vector<int32_t>(54, -1));
  // With every row at -1 no section is shared, so under planting falls back to single rows.
  EXPECT_EQ(config.swath_control().coverage_pattern(), SwathSettings::COVERAGE_PATTERN_SINGLE_ROWS);
}

TEST(SwathSectionsTest, OtherControlStylesKeepTheirSections) {
  PlanterConfig config = hydraulic_planter(4, {0, 0, 1, 1});
  config.mutable_swath_control()->set_control_style(SwathSettings::CONTROL_ROW_CLUTCHES);
  // A running drive that feeds rows 0 and 1 gives the refresh something to number, so an update
  // that ignored the style would show up.
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  const PlanterConfig before = config;
  refresh_hydraulic_swath_sections(config);
  // The comparison covers the whole message and tells a field set to its default from an unset
  // one, so even lengthened drive lists would fail it.
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(config, before)) << config.ShortDebugString();
}

}  // namespace
}  // namespace veltrin::config
