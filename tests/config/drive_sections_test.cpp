// Which drive serves a row, with and without electric drives, a drive
// section's population over its tanks, and the lists of the active mode
// through a change tree and a handle.
#include "config/drives/drive_sections.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"
#include "config/change_set/change_set.h"
#include "config/limits/logged_root.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace veltrin::config {
namespace {

// With an electric drive system the row's entry in row_section is the answer, and a row past the
// list or past the 54 rows gets -1. With a ground drive the list is ignored and rows 0 to 5 are
// their own drive, so row 0 gives 0 although its entry says 4.
TEST(DriveSectionsTest, RowDriveSectionFollowsTheDriveSystem) {
  PlanterConfig electric;
  electric.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  // Row 20 holds 3 where 20 % 6 would be 2, so an answer worked out from the row number cannot
  // pass. The list runs to 60 entries so that row 54 has an entry and must still be refused.
  for (int row = 0; row < 60; ++row) electric.mutable_variable_rate()->add_row_section(row == 20 ? 3 : row % 6);
  PlanterConfig short_list;
  short_list.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  short_list.mutable_variable_rate()->add_row_section(7);
  short_list.mutable_variable_rate()->add_row_section(-1);
  PlanterConfig ground;
  ground.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
  ground.mutable_variable_rate()->add_row_section(4);  // ignored without electric drives

  const struct {
    const PlanterConfig* config;
    int row;
    int drive;
  } cases[] = {
      {&electric, 20, 3},  {&electric, 0, 0},    {&electric, 53, 5},   {&electric, 54, -1}, {&electric, -1, -1},
      {&short_list, 0, 7}, {&short_list, 1, -1}, {&short_list, 2, -1}, {&ground, 0, 0},     {&ground, 4, 4},
      {&ground, 5, 5},     {&ground, 6, -1},     {&ground, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.config->planter().drive_system() << " row " << c.row);
    // The row is passed as unsigned, so -1 arrives as 4294967295 and has to be turned away by the
    // upper limit, before it is used as an index.
    const ConfigViews views(*c.config);
    for (const auto& [form, drive] : views.each<int>(
             [&c](const auto& config) { return row_drive_section(config, static_cast<unsigned>(c.row)); })) {
      EXPECT_EQ(drive, c.drive) << form;
    }
  }
}

// Only the default populations count: 34000 + 1500.5 = 35500.5, whatever the manual population of
// tank 1 says. A section without tanks sums to 0.
TEST(DriveSectionsTest, PopulationSumsTheTanks) {
  PlanterConfig_VariableRate_DriveSection section;
  EXPECT_EQ(drive_section_tank_population_sum(section), 0.0);
  section.add_tank()->set_default_population(34000.0);
  section.add_tank()->set_default_population(1500.5);
  section.mutable_tank(1)->set_manual_population(99999.0);  // not counted
  EXPECT_DOUBLE_EQ(drive_section_tank_population_sum(section), 35500.5);
}

}  // namespace
}  // namespace veltrin::config

namespace veltrin::config {
namespace {

// A tree over a configuration with 2 planting and 3 sidedress drive
// sections (1 and 4 serial drives), logging every reported read.
struct DriveListTree {
  // An absent mode leaves the field unset, which is a different input from planting set
  // explicitly. The four lists have different lengths, so a size alone tells which one was picked.
  explicit DriveListTree(std::optional<PlanterConfig_VariableRate_ConfigMode> mode) {
    PlanterConfig_VariableRate& rates = *stored.mutable_variable_rate();
    if (mode) rates.set_config_mode(*mode);
    for (int i = 0; i < 2; ++i) rates.add_planting_drive_section();
    for (int i = 0; i < 3; ++i) rates.add_sidedress_drive_section();
    rates.add_planting_serial_drive();
    for (int i = 0; i < 4; ++i) rates.add_sidedress_serial_drive();
    // The tree is given pointers to this object's own members, so a DriveListTree must stay where
    // it was built; a copy's tree would still point into the original.
    tree.emplace(&stored, &changes, CTPlanterConfig::TypedOverlayAccessor{}, log);
  }
  PlanterConfig stored;
  PlanterConfig changes;
  std::shared_ptr<FieldReadLog> log = std::make_shared<FieldReadLog>();
  std::optional<CTPlanterConfig> tree;  // made over the filled configuration
};

// Unless the mode is sidedress, and so also when it is absent, the planting lists are used.
TEST(DriveSectionsTest, TreeFormsPickTheListOfTheModeAndReportTheirReads) {
  const CTField* variable_rate = CTPlanterConfig_variable_rate_fd::instance();
  const CTField* config_mode = PlanterConfig_CTVariableRate_config_mode_fd::instance();
  const struct {
    const char* name;
    std::optional<PlanterConfig_VariableRate_ConfigMode> mode;
    bool sidedress;
  } cases[] = {
      {"absent", std::nullopt, false},
      {"planting", PlanterConfig_VariableRate::VR_CONFIG_PLANTING, false},
      {"sidedress", PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DriveListTree reading(c.mode);
    const CTPlanterConfig& tree = *reading.tree;
    EXPECT_EQ(active_drive_sections(tree).size(), c.sidedress ? 3 : 2);
    const CTField* sections =
        c.sidedress ? static_cast<const CTField*>(PlanterConfig_CTVariableRate_sidedress_drive_section_fd::instance())
                    : PlanterConfig_CTVariableRate_planting_drive_section_fd::instance();
    // The log is in order of reading: the mode is looked up through variable_rate first, then the
    // chosen list through variable_rate again, which is why that field appears twice.
    EXPECT_EQ(reading.log->fields, (std::vector<const CTField*>{variable_rate, config_mode, variable_rate, sections}));
    // The log only grows, so it is emptied to let the serial drives' reads be compared on their
    // own.
    reading.log->fields.clear();
    EXPECT_EQ(active_serial_drives(tree).size(), c.sidedress ? 4 : 1);
    const CTField* serial =
        c.sidedress ? static_cast<const CTField*>(PlanterConfig_CTVariableRate_sidedress_serial_drive_fd::instance())
                    : PlanterConfig_CTVariableRate_planting_serial_drive_fd::instance();
    EXPECT_EQ(reading.log->fields, (std::vector<const CTField*>{variable_rate, config_mode, variable_rate, serial}));

    // A second tree keeps the reads above out of the log and gives the additions an empty change
    // set.
    DriveListTree writing(c.mode);
    mutable_active_drive_sections(*writing.tree).add();
    mutable_active_serial_drives(*writing.tree).add();
    // Two calls give two lookups of the mode. Fetching a list for writing is not reported as a
    // read, so neither list shows up here.
    EXPECT_EQ(writing.log->fields,
              (std::vector<const CTField*>{variable_rate, config_mode, variable_rate, config_mode}));
    const PlanterConfig_VariableRate& written = writing.changes.variable_rate();
    // The first change to a list brings the stored entries along: three sidedress sections plus
    // the added one make 4. The other mode's list stays out of the change set with 0 entries.
    EXPECT_EQ(written.sidedress_drive_section_size(), c.sidedress ? 4 : 0);
    EXPECT_EQ(written.planting_drive_section_size(), c.sidedress ? 0 : 3);
    EXPECT_EQ(written.sidedress_serial_drive_size(), c.sidedress ? 5 : 0);
    EXPECT_EQ(written.planting_serial_drive_size(), c.sidedress ? 0 : 2);
  }
}

TEST(DriveSectionsTest, HandleFormsWorkOnTheHandlesTree) {
  PlanterConfig current;
  current.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  current.mutable_variable_rate()->add_sidedress_drive_section();
  // The manager has to be in place before the handle, which is made without arguments and still
  // sees this configuration's sidedress section.
  ScopedConfigManager manager(current);
  const ChangeSet<CTPlanterConfig> handle;
  // Comparing addresses shows that the handle forms return references into the handle's own tree,
  // not copies, so a write through them lands in that change set.
  EXPECT_EQ(&active_drive_sections(handle), &handle->variable_rate().sidedress_drive_section());
  EXPECT_EQ(&mutable_active_serial_drives(handle), handle->mutable_variable_rate()->mutable_sidedress_serial_drive());
  EXPECT_EQ(active_drive_sections(handle).size(), 1);
}

}  // namespace
}  // namespace veltrin::config
