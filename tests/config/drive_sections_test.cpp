// Which drive serves a row, with and without electric drives, in every
// configuration form, and a drive section's population over its tanks.
#include "config/drive_sections.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"

namespace veltrin::config {
namespace {

TEST(DriveSectionsTest, RowDriveSectionFollowsTheDriveSystem) {
  PlanterConfig electric;
  electric.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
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
    const ConfigViews views(*c.config);
    for (const auto& [form, drive] : views.each<int>(
             [&c](const auto& config) { return row_drive_section(config, static_cast<unsigned>(c.row)); })) {
      EXPECT_EQ(drive, c.drive) << form;
    }
  }
}

TEST(DriveSectionsTest, PopulationSumsTheTanks) {
  PlanterConfig_VariableRate_DriveSection section;
  EXPECT_EQ(drive_section_population(section), 0.0);
  section.add_tank()->set_default_population(34000.0);
  section.add_tank()->set_default_population(1500.5);
  section.mutable_tank(1)->set_manual_population(99999.0);  // not counted
  EXPECT_DOUBLE_EQ(drive_section_population(section), 35500.5);
}

}  // namespace
}  // namespace veltrin::config
