// The drive operations that change more than their field: a drive's state
// with its delays and tank populations, the one liquid motor, and the rows
// each drive drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/rates/drive_edits.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::PlanterRowFlags;
using veltrin::config::ValidationResult;
using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Serial = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Handle = ChangeSet<CTPlanterConfig>;

// A 16-row planter whose active crop seeds 34000 by default.
PlanterConfig planter_with_crop_population() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  // No crop is selected explicitly, yet the tests expect 34000 in the first tank, so this sole
  // entry must be the one the edit reads.
  config.add_crop()->set_default_population(34000);
  return config;
}

// Neither configuration stores a drive section, so the edit has to create section 0 before filling
// it. The drive system decides the number of tanks: kSort in single hybrid mode gets one, the
// plain planter two. The crop's 34000 goes to the first tank and a second one starts at 0.
TEST(DriveStateEditsTest, SeedingBringsDelaysAndTheCropsPopulationToTheTanks) {
  PlanterConfig single_hybrid = planter_with_crop_population();
  single_hybrid.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  single_hybrid.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  const struct {
    const char* name;
    PlanterConfig current;
    std::vector<double> tanks;
  } cases[] = {
      {"two tanks", planter_with_crop_population(), {34000, 0}},
      {"single hybrid kSort: one tank", single_hybrid, {34000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome outcome = run_edit(c.current, [](Handle h) {
      return veltrin::config::set_variable_rate_drive_section_state(std::move(h), 0, Section::VR_DRIVE_STATE_SEEDING);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    // Stops the case when nothing was committed, since the next line indexes the list.
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& section = outcome.committed[0].variable_rate().planting_drive_section(0);
    EXPECT_EQ(section.state(), Section::VR_DRIVE_STATE_SEEDING);
    EXPECT_EQ(section.start_delay(), 0.5f);
    EXPECT_EQ(section.stop_delay(), 0.5f);
    std::vector<double> tanks;
    for (const auto& tank : section.tank()) tanks.push_back(tank.default_population());
    EXPECT_EQ(tanks, c.tanks);
  }
}

// The stored section has a state but neither delays nor tanks, so an edit that filled those in
// before comparing states would leave a commit here.
TEST(DriveStateEditsTest, TheSameStateAgainWritesNothing) {
  PlanterConfig current = planter_with_crop_population();
  current.mutable_variable_rate()->add_planting_drive_section()->set_state(Section::VR_DRIVE_STATE_SEEDING);
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return veltrin::config::set_variable_rate_drive_section_state(std::move(h), 0, Section::VR_DRIVE_STATE_SEEDING);
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  EXPECT_TRUE(outcome.committed.empty());
}

// The stored granular section 0 already takes the one liquid motor, so section 1 is refused.
// Section 0 itself may go from granular to fluid, because the drive being changed does not count
// against itself. Index 6 is the first past the six sections.
TEST(DriveStateEditsTest, OnlyOneSectionDrivesALiquidOrGranularProduct) {
  PlanterConfig current;
  current.mutable_variable_rate()->add_planting_drive_section()->set_state(Section::VR_DRIVE_STATE_GRANULAR);
  const struct {
    unsigned section;
    const char* refusal;
  } cases[] = {
      {1, "Lintrel only supports one Liquid Motor. Please ensure that no other motors are setup as Liquid Motors."},
      {0, ""},
      {6, "Invalid drive section"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_variable_rate_drive_section_state(std::move(h), c.section,
                                                                    Section::VR_DRIVE_STATE_FLUID);
    });
    EXPECT_EQ(outcome.result.message, c.refusal);
    EXPECT_EQ(outcome.committed.size(), *c.refusal == '\0' ? 1u : 0u);
  }
  // Serial drives have their own shorter range, 0 to 3, so 4 is refused here although it is a
  // valid index for a drive section.
  const EditOutcome serial = run_edit(current, [](Handle h) {
    return veltrin::config::set_variable_rate_serial_drive_state(std::move(h), 4, Serial::VR_SERIAL_STATE_ENABLED);
  });
  EXPECT_EQ(serial.result.message, "Invalid drive section");
}

// Drive numbers run across both lists: 0 to 5 are the drive sections and 6 to 9 the serial drives,
// so drive 7 is serial drive 7 - 6 = 1.
TEST(DriveStateEditsTest, RowFlagsGiveTheDriveItsRowsAndMarkTheLosersCustom) {
  PlanterConfig current;
  current.mutable_planter()->set_num_rows(16);
  auto* rate = current.mutable_variable_rate();
  rate->add_planting_drive_section()->set_rows(veltrin::config::PlanterConfig::ACTIVE_ROWS_ALL);
  // Drive 7 starts with rows 0, 1 and 5, and drive 0 with row 2. The flags ask for rows 0 to 3, so
  // drive 7 gains rows 2 and 3 but loses row 5, and drive 0 loses its only row.
  for (const int drive : {7, 7, 0, -1, -1, 7}) rate->add_row_section(drive);
  PlanterRowFlags rows{};
  for (int r = 0; r < 4; ++r) rows[static_cast<std::size_t>(r)] = 1;
  const EditOutcome outcome = run_edit(
      current, [&](Handle h) { return veltrin::config::set_variable_rate_row_sections(std::move(h), 7, rows); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& changed = outcome.committed[0].variable_rate();
  // The current configuration has one drive section and no serial drive, so the edit must extend
  // both lists to full length before marking drives.
  ASSERT_EQ(changed.planting_serial_drive_size(), 4);
  ASSERT_EQ(changed.planting_drive_section_size(), 6);
  EXPECT_EQ(changed.planting_serial_drive(1).rows(), veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(changed.planting_drive_section(0).rows(), veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // The six stored entries grow to 54, and row 5 falls back to -1 because its flag is zero.
  std::vector<int> sections(54, -1);
  for (int r = 0; r < 4; ++r) sections[static_cast<std::size_t>(r)] = 7;
  EXPECT_EQ(list_entries(changed.row_section()), sections);

  // With six sections and four serial drives, 10 is the first number that names no drive.
  const EditOutcome refused = run_edit(
      current, [&](Handle h) { return veltrin::config::set_variable_rate_row_sections(std::move(h), 10, rows); });
  EXPECT_EQ(refused.result.message, "Invalid drive section");
}

// Rows are counted from one, so the odd ones are indexes 0 and 2 and {6, 6, 6, 6} becomes {1, 6,
// 1, 6}. Custom names no pattern: the drive's field is stored and the row list stays out of the
// commit.
TEST(DriveStateEditsTest, ADrivesPatternTakesItsRowsUnlessCustom) {
  PlanterConfig current;
  current.mutable_planter()->set_num_rows(4);
  for (const int drive : {6, 6, 6, 6}) current.mutable_variable_rate()->add_row_section(drive);
  const struct {
    veltrin::config::PlanterConfig::ActiveRows rows;
    std::vector<int> first_rows;  // of row_section as committed
  } cases[] = {
      {veltrin::config::PlanterConfig::ACTIVE_ROWS_ODD, {1, 6, 1, 6}},
      {veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM, {}},  // rows left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_variable_rate_drive_section_rows(std::move(h), 1, c.rows);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& rate = outcome.committed[0].variable_rate();
    EXPECT_EQ(rate.planting_drive_section(1).rows(), c.rows);
    const std::vector<int> written = list_entries(rate.row_section());
    // The custom case commits an empty list, where begin() + 4 would run past the end. A longer
    // list is cut to the planter's four rows.
    EXPECT_EQ(std::vector<int>(written.begin(), written.begin() + std::min<std::size_t>(written.size(), 4)),
              c.first_rows);
  }
}

}  // namespace
