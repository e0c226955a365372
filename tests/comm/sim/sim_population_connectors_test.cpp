// The simulated connectors and Lintrel modules a recorded planter
// configuration builds: how many, the rows each connector channel serves and
// its kind, the custom outputs kept, and the rows each Lintrel module serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/sim_population.h"
#include "sim_population_fixture.h"

namespace sim_population_test {
namespace {

TEST(SimPopulationTest, ConnectorsServeTheRowsOfTheLayoutWithTheirKinds) {
  SimPopulationFixture fixture;
  SimPopulationRum rum{};
  rum[12] = 1;
  rum[20] = 7;
  fixture.build(
      sim_population_planter(24, SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationPlanter::PLANTER_TYPE_DB),
      rum);
  Comm::SimPopulation& population = fixture.population;
  EXPECT_EQ(population.row_module_count(), 0);
  ASSERT_EQ(population.connector_count(), 4);
  EXPECT_EQ(population.connector(4), nullptr);
  EXPECT_EQ(population.connector(-1), nullptr);
  const std::array<std::array<int, 16>, 4> expected = {sim_population_run(0, 11, 0), sim_population_run(0, -1, 0),
                                                       sim_population_run(12, 23, 0), sim_population_run(0, -1, 0)};
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    Comm::TessikConnSimPeriph& connector = *population.connector(j);
    EXPECT_EQ(connector.address(), j);
    EXPECT_EQ(sim_population_channel_rows(connector), expected[static_cast<std::size_t>(j)]);
  }
  std::vector<uint8_t> kinds(16, 0);
  std::fill(kinds.begin(), kinds.begin() + 12, 1);
  kinds[0] = 3;
  kinds[8] = 3;
  EXPECT_EQ(sim_population_channel_kinds(*population.connector(2)), kinds);
  kinds[8] = 1;
  kinds[0] = 1;
  EXPECT_EQ(sim_population_channel_kinds(*population.connector(0)), kinds);
  EXPECT_EQ(sim_population_channel_kinds(*population.connector(1)), std::vector<uint8_t>(16, 0));

  for (int row = 0; row < 24; ++row) {
    const Comm::SimConnectorOutput output = population.connector_output_of_row(row);
    EXPECT_EQ(output.connector, row < 12 ? 0 : 2) << row;
    EXPECT_EQ(output.output, row % 12) << row;
  }
}

// Rows past the planter keep the layout's outputs (no channel serves them).
TEST(SimPopulationTest, RowsBeyondThePlanterKeepTheirLayoutOutputs) {
  SimPopulationFixture fixture;
  fixture.build(sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND));
  ASSERT_EQ(fixture.population.connector_count(), 2);
  EXPECT_EQ(fixture.population.connector_output_of_row(20).connector, 1);
  EXPECT_EQ(fixture.population.connector_output_of_row(20).output, 4);
  EXPECT_EQ(fixture.population.connector_output_of_row(53).connector, 3);
  EXPECT_EQ(fixture.population.connector_output_of_row(53).output, 5);
}

TEST(SimPopulationTest, ConnectorsReportTheConnectorVersion) {
  SimPopulationFixture fixture;
  fixture.build(sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND));
  Comm::TessikConnSimPeriph& connector = *fixture.population.connector(1);
  std::vector<uint8_t> reset(Comm::kIncabHeaderLength, 0);
  Comm::set_incab_id(reset, 0x10000000u | 0x1Fu << 16 | kSimPopulationTkReset);
  connector.handle_packet(reset);
  std::vector<std::vector<uint8_t>> answers;
  while (const auto packet = next_of(connector, 0)) answers.push_back(data_of(*packet));
  const auto version = fixture.tk_version.bytes();
  ASSERT_EQ(version[0], 6);
  EXPECT_NE(std::find(answers.begin(), answers.end(), std::vector<uint8_t>(version.begin(), version.end())),
            answers.end());
}

struct SimPopulationConnectorCase {
  const char* what;
  PlanterConfig config;
  int count;
  // Per connector, the planter row of each channel.
  std::vector<std::array<int, Comm::kTkSimChannels>> channel_rows;
};

std::vector<SimPopulationConnectorCase> sim_population_connector_cases() {
  using Planter = SimPopulationPlanter;
  const std::array<int, 16> none = sim_population_run(0, -1, 0);
  std::vector<SimPopulationConnectorCase> cases;
  cases.push_back({"16-row standard planter: two connectors",
                   sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND),
                   2,
                   {sim_population_run(0, 15, 0), none}});
  cases.push_back({"no layout for 12 rows of this type: the last, 54-row one",
                   sim_population_planter(12, Planter::DRIVE_SYSTEM_HYDRAULIC, Planter::PLANTER_TYPE_CNH1215),
                   2,
                   {sim_population_run(0, 11, 0), none}});
  cases.push_back({"the smallest layout that covers the rows, outputs counting down",
                   sim_population_planter(23, Planter::DRIVE_SYSTEM_GROUND, Planter::PLANTER_TYPE_CNH1245),
                   4,
                   {sim_population_run(0, 11, 0), none, sim_population_run(12, 22, 11, -1), none}});
  cases.push_back({"200 rows: the 54 rows of the largest layout",
                   sim_population_planter(200, Planter::DRIVE_SYSTEM_GROUND),
                   4,
                   {sim_population_run(0, 15, 0), sim_population_run(16, 31, 0), sim_population_run(32, 47, 0),
                    sim_population_run(48, 53, 0)}});
  {
    PlanterConfig config = sim_population_planter(3, Planter::DRIVE_SYSTEM_GROUND, Planter::PLANTER_TYPE_CUSTOM);
    for (const int32_t value : {35, 17, 2}) config.mutable_planter()->add_row_tk_output(value);
    cases.push_back({"custom outputs",
                     config,
                     4,
                     {sim_population_run(2, 2, 2), sim_population_run(1, 1, 1), sim_population_run(0, 0, 3), none}});
  }
  {
    PlanterConfig config = sim_population_planter(4, Planter::DRIVE_SYSTEM_GROUND, Planter::PLANTER_TYPE_CUSTOM);
    for (const int32_t value : {0x15, 0x04}) config.mutable_planter()->add_row_tk_output(value);
    // Rows without an output keep {0, 0}: the last of them takes output 0.
    std::array<int, 16> first = sim_population_run(1, 1, 4);
    first[0] = 3;
    cases.push_back(
        {"custom outputs for fewer rows than the planter's", config, 2, {first, sim_population_run(0, 0, 5)}});
  }
  {
    PlanterConfig config = sim_population_planter(16, Planter::DRIVE_SYSTEM_KROTOR);
    cases.push_back({"electric drives: none", config, 0, {}});
  }
  {
    PlanterConfig config = sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND);
    sim_population_seed_mode(config, SimPopulationSeed::SEED_MODE_SRM);
    cases.push_back({"seeds sensed by row modules: none", config, 0, {}});
  }
  {
    PlanterConfig config = sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND);
    config.mutable_down_force()->set_down_force_system(SimPopulationDownForce::DOWN_FORCE_SYSTEM_KALVORN);
    cases.push_back({"Kalvorn row modules beside connectors", config, 2, {sim_population_run(0, 15, 0), none}});
  }
  return cases;
}

TEST(SimPopulationTest, ConnectorsComeInPairsAndServeTheRowsOfTheirLayout) {
  for (const SimPopulationConnectorCase& c : sim_population_connector_cases()) {
    SCOPED_TRACE(c.what);
    SimPopulationFixture fixture;
    fixture.build(c.config);
    ASSERT_EQ(fixture.population.connector_count(), c.count);
    for (int j = 0; j < c.count; ++j) {
      EXPECT_EQ(sim_population_channel_rows(*fixture.population.connector(j)),
                c.channel_rows.at(static_cast<std::size_t>(j)))
          << "connector " << j;
    }
  }
}

TEST(SimPopulationTest, CustomOutputsOutsideTheConnectorsAreNotStored) {
  struct CustomCase {
    int32_t value;
    int connector;
    int output;
  };
  const CustomCase cases[] = {{35, 2, 3}, {63, 3, 15}, {70, 0, 0}, {64, 0, 0}, {-1, 0, 0}, {-17, 0, 0}, {0, 0, 0}};
  SimPopulationFixture fixture;
  PlanterConfig config =
      sim_population_planter(8, SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationPlanter::PLANTER_TYPE_CUSTOM);
  for (const CustomCase& c : cases) config.mutable_planter()->add_row_tk_output(c.value);
  fixture.build(config);
  ASSERT_EQ(fixture.population.connector_count(), 4);
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    const Comm::SimConnectorOutput output = fixture.population.connector_output_of_row(static_cast<int>(row));
    EXPECT_EQ(output.connector, cases[row].connector) << cases[row].value;
    EXPECT_EQ(output.output, cases[row].output) << cases[row].value;
  }
  EXPECT_EQ(fixture.population.connector_output_of_row(7).connector, 0);
  EXPECT_EQ(fixture.population.connector_output_of_row(54).connector, 0);
  EXPECT_EQ(fixture.population.connector_output_of_row(-1).output, 0);
}

TEST(SimPopulationTest, LintrelModulesFollowTheExpectedListAndShareTheSwathOutputs) {
  struct LintrelCase {
    std::vector<bool> expected;
    uint32_t rows;
    std::vector<int> sections;
  };
  const LintrelCase cases[] = {
      {{}, 30, {}},
      {{true}, 30, {30}},
      {{false, true}, 30, {30, 6}},
      {{true, false}, 30, {30}},
      {{false}, 30, {}},
      {{true, true, true}, 20, {20, 0}},
      {{false, true}, 200, {54, 30}},
  };
  for (const LintrelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expected.size() << " entries, " << c.rows << " rows");
    SimPopulationFixture fixture;
    PlanterConfig config = sim_population_planter(c.rows, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
    config.mutable_swath_control()->set_control_style(SimPopulationSwath::CONTROL_KROTOR);
    for (const bool expected : c.expected) config.mutable_lintrel()->add_expected(expected);
    fixture.build(config);
    ASSERT_EQ(fixture.population.lintrel_count(), static_cast<int>(c.sections.size()));
    EXPECT_EQ(fixture.population.lintrel_module(static_cast<int>(c.sections.size())), nullptr);
    for (std::size_t k = 0; k < c.sections.size(); ++k) {
      Comm::LnmSimPeriph& module = *fixture.population.lintrel_module(static_cast<int>(k));
      EXPECT_EQ(module.address(), 4 + static_cast<int>(k));
      EXPECT_EQ(module.sections(), c.sections[k]);
    }
  }
}

TEST(SimPopulationTest, APlanterWhoseSwathOutputsOrDriveSectionsNeedALintrelModuleGetsOne) {
  using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  struct NeededCase {
    SimPopulationPlanter::DriveSystem drive;
    SimPopulationSwath::ControlStyle style;
    DriveSection::State first_section;
    int modules;
  };
  const NeededCase cases[] = {
      {SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationSwath::CONTROL_DISABLED,
       DriveSection::VR_DRIVE_STATE_DISABLED, 0},
      {SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationSwath::CONTROL_ROW_CLUTCHES,
       DriveSection::VR_DRIVE_STATE_DISABLED, 1},
      {SimPopulationPlanter::DRIVE_SYSTEM_OTHER, SimPopulationSwath::CONTROL_DRIVELINE_DISCONNECTS,
       DriveSection::VR_DRIVE_STATE_DISABLED, 1},
      {SimPopulationPlanter::DRIVE_SYSTEM_HYDRAULIC, SimPopulationSwath::CONTROL_HYDRAULIC_DRIVE,
       DriveSection::VR_DRIVE_STATE_DISABLED, 1},
      {SimPopulationPlanter::DRIVE_SYSTEM_HYDRAULIC, SimPopulationSwath::CONTROL_DISABLED,
       DriveSection::VR_DRIVE_STATE_SEEDING, 1},
      {SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationSwath::CONTROL_DISABLED,
       DriveSection::VR_DRIVE_STATE_FLUID, 1},
      // Electric drives and their swath control are the row modules'.
      {SimPopulationPlanter::DRIVE_SYSTEM_KROTOR, SimPopulationSwath::CONTROL_KROTOR,
       DriveSection::VR_DRIVE_STATE_SEEDING, 0},
      {SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationSwath::CONTROL_KROTOR,
       DriveSection::VR_DRIVE_STATE_DISABLED, 0},
  };
  for (const NeededCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "drive " << c.drive << ", style " << c.style << ", section "
                                    << c.first_section);
    SimPopulationFixture fixture;
    PlanterConfig config = sim_population_planter(16, c.drive);
    config.mutable_swath_control()->set_control_style(c.style);
    config.mutable_swath_control()->set_section_count(16);
    auto* rates = config.mutable_variable_rate();
    rates->add_planting_drive_section()->set_state(c.first_section);
    rates->add_planting_drive_section();
    // A sidedress section is not the planting mode's.
    rates->add_sidedress_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
    fixture.build(config);
    EXPECT_EQ(fixture.population.lintrel_count(), c.modules);
  }
}

}  // namespace
}  // namespace sim_population_test
