// The simulated row modules a recorded planter configuration builds: how
// many, what each reports when told to boot, and where the rows and the
// liquid sections are routed, also for row counts a damaged header holds.
#include "comm/sim/sim_population.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "sim_population_fixture.h"

namespace sim_population_test {
namespace {

// The row modules expected: how many, whether module 0 is the extra or the
// lift module, and what module 0 and every other module report.
struct SimPopulationRowModules {
  int count;
  bool extra;
  bool lift;
  SimPopulationBoot first;
  SimPopulationBoot rows;
};

struct SimPopulationRowModuleCase {
  const char* what;
  PlanterConfig config;
  SimPopulationRowModules expected;
};

PlanterConfig sim_population_kalvorn(PlanterConfig config, bool down_force, bool lift) {
  if (down_force) config.mutable_down_force()->set_down_force_system(SimPopulationDownForce::DOWN_FORCE_SYSTEM_KALVORN);
  if (lift) config.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
  return config;
}

PlanterConfig sim_population_fertility(PlanterConfig config, SimPopulationFertility::FertilitySystem system) {
  config.mutable_fertility()->set_fertility_system(system);
  return config;
}

std::vector<SimPopulationRowModuleCase> sim_population_row_module_cases() {
  using Planter = SimPopulationPlanter;
  using Fertility = SimPopulationFertility;
  constexpr uint8_t kFirst = kSimPopulationFirstDrive;
  constexpr uint8_t kBoth = kSimPopulationFirstDrive | kSimPopulationSecondDrive;
  const PlanterConfig krotor_6 = sim_population_planter(6, Planter::DRIVE_SYSTEM_KROTOR);
  PlanterConfig wprism = sim_population_planter(16, Planter::DRIVE_SYSTEM_WPRISM);
  wprism.mutable_insecticide()->set_enabled(true);
  PlanterConfig seed_sensing = sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND);
  sim_population_seed_mode(seed_sensing, SimPopulationSeed::SEED_MODE_SRM);
  PlanterConfig meridox = sim_population_fertility(krotor_6, Fertility::FERTILITY_SYSTEM_MERIDOX);
  sim_population_product(meridox, true, SimPopulationProduct::CONTROL_STYLE_KDOSE);
  PlanterConfig kdose = sim_population_fertility(krotor_6, Fertility::FERTILITY_SYSTEM_KDOSE);
  sim_population_product(kdose, true, SimPopulationProduct::CONTROL_STYLE_KDOSE);
  PlanterConfig kdose_unused = sim_population_fertility(krotor_6, Fertility::FERTILITY_SYSTEM_KDOSE);
  sim_population_product(kdose_unused, false, SimPopulationProduct::CONTROL_STYLE_KDOSE);
  sim_population_product(kdose_unused, true, SimPopulationProduct::CONTROL_STYLE_MERIDOX);
  PlanterConfig none = sim_population_fertility(sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND),
                                                Fertility::FERTILITY_SYSTEM_KDOSE);
  none.mutable_insecticide()->set_enabled(true);

  return {
      {"electric drives with a Kalvorn lift module",
       sim_population_kalvorn(sim_population_planter(12, Planter::DRIVE_SYSTEM_KROTOR), false, true),
       {13, true, true, {2, 0, 0, 1}, {0, kFirst, 0, 1}}},
      {"kSort drives",
       sim_population_planter(16, Planter::DRIVE_SYSTEM_KSORT),
       {16, false, false, {0, kBoth, 0, 1}, {0, kBoth, 0, 1}}},
      {"wPrism drives with insecticide",
       wprism,
       {16, false, false, {0, kBoth | kSimPopulationInsecticide, 0, 1}, {0, kBoth | kSimPopulationInsecticide, 0, 1}}},
      {"seeds sensed by the row modules", seed_sensing, {16, false, false, {0, 0, 0, 1}, {0, 0, 0, 1}}},
      {"Kalvorn down force only",
       sim_population_kalvorn(sim_population_planter(8, Planter::DRIVE_SYSTEM_HYDRAULIC), true, false),
       {8, false, false, {1, 0, 0, 0}, {1, 0, 0, 0}}},
      {"Kalvorn down force and lift: the lift module is the extra one",
       sim_population_fertility(
           sim_population_kalvorn(sim_population_planter(8, Planter::DRIVE_SYSTEM_KROTOR), true, true),
           Fertility::FERTILITY_SYSTEM_MERIDOX),
       {9, true, true, {2, 0, 0, 1}, {1, kFirst, 0, 1}}},
      {"Meridox: a pump module without liquid flags", meridox, {7, true, false, {0, 0, 0, 1}, {0, kFirst, 0, 1}}},
      {"kDose: the pump module carries the product",
       kdose,
       {7, true, false, {0, 0, kSimPopulationProduct0, 1}, {0, kFirst, 0, 1}}},
      {"kDose products disabled or of another style", kdose_unused, {7, true, false, {0, 0, 0, 1}, {0, kFirst, 0, 1}}},
      {"ground drive, connector seeds, no Kalvorn: none", none, {0, false, false, {}, {}}},
  };
}

TEST(SimPopulationTest, RowModulesFollowTheDrivesSeedSensingAndDownForce) {
  for (const auto& [what, config, c] : sim_population_row_module_cases()) {
    SCOPED_TRACE(what);
    SimPopulationFixture fixture;
    fixture.build(config);
    Comm::SimPopulation& population = fixture.population;
    ASSERT_EQ(population.row_module_count(), c.count);
    EXPECT_EQ(population.has_extra_row_module(), c.extra);
    EXPECT_EQ(population.has_lift_module(), c.lift);
    EXPECT_EQ(population.row_module(c.count), nullptr);
    EXPECT_EQ(population.row_module(-1), nullptr);
    for (int m = 0; m < c.count; ++m) {
      SCOPED_TRACE(m);
      Comm::SrmSimPeriph& module = *population.row_module(m);
      EXPECT_EQ(&module, &population.row_modules().module(static_cast<std::size_t>(m)));
      EXPECT_EQ(module.address(), 32 + m);
      EXPECT_EQ(module.serial(), static_cast<uint64_t>(m));
      EXPECT_EQ(sim_population_boot(module), m == 0 ? c.first : c.rows);
    }
    const int extra = c.extra ? 1 : 0;
    for (int row = 0; row < Comm::kSimMaxRows; ++row) {
      Comm::SrmSimPeriph* expected = row + extra < c.count ? population.row_module(row + extra) : nullptr;
      EXPECT_EQ(population.row_module_of_row(row), expected) << "row " << row;
    }
  }
}

TEST(SimPopulationTest, RowModulesIdentifyWithTheRowModuleVersion) {
  SimPopulationFixture fixture;
  fixture.build(sim_population_planter(2, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR));
  Comm::SrmSimPeriph& module = *fixture.population.row_module(1);
  module.receive(display_message(kSimPopulationDeviceResetKey, 33), true);
  const auto identify = next_of(module, 0);
  ASSERT_TRUE(identify);
  EXPECT_EQ(data_of(*identify), (std::vector<uint8_t>{38, 0xDE, 0xC0, 4, 1, 7, 0, 0, 0, 0}));
}

TEST(SimPopulationTest, KDoseHdFlagsTheFirstRowOfEachSectionAndMapsTheSections) {
  SimPopulationFixture fixture;
  PlanterConfig config = sim_population_planter(6, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
  config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_KDOSE_HD);
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 0, 1, 1, 2, 2}, 3);
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE, {4, 4, 3, 60, -1}, 5);
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3, 4, 5}, 6);
  fixture.build(config);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 7);

  const std::array<uint8_t, 7> liquid = {kSimPopulationProduct0 | kSimPopulationProduct1,
                                         kSimPopulationProduct0,
                                         0,
                                         kSimPopulationProduct0,
                                         0,
                                         kSimPopulationProduct0,
                                         0};
  for (int m = 0; m < 7; ++m) {
    EXPECT_EQ(sim_population_boot(*population.row_module(m)).liquid, liquid[static_cast<std::size_t>(m)])
        << "module " << m;
  }
  struct SectionCase {
    int product;
    int section;
    int module;  // -1: none
  };
  const SectionCase sections[] = {
      {0, 0, 1},   {0, 1, 3},  {0, 2, 5},   {0, 3, -1},  {1, 4, 1},   {1, 3, 3},    {1, 0, -1},
      {1, 53, -1}, {2, 0, -1}, {-1, 0, -1}, {0, -1, -1}, {0, 54, -1}, {0, 100, -1},
  };
  for (const SectionCase& c : sections) {
    EXPECT_EQ(population.row_module_of_section(c.product, c.section),
              c.module < 0 ? nullptr : population.row_module(c.module))
        << "product " << c.product << " section " << c.section;
  }
}

TEST(SimPopulationTest, KDoseHdFlagsOnlySectionsBelowTheSectionCountAndOnlyWithTheHdSystem) {
  struct LiquidCase {
    const char* what;
    SimPopulationFertility::FertilitySystem system;
    SimPopulationProduct::ControlStyle style;
    uint32_t sections;
    std::array<uint8_t, 7> liquid;
  };
  const uint8_t p0 = kSimPopulationProduct0;
  const LiquidCase cases[] = {
      {"two of three sections",
       SimPopulationFertility::FERTILITY_SYSTEM_KDOSE_HD,
       SimPopulationProduct::CONTROL_STYLE_KDOSE_HD,
       2,
       {p0, p0, 0, p0, 0, 0, 0}},
      {"section count past 54",
       SimPopulationFertility::FERTILITY_SYSTEM_KDOSE_HD,
       SimPopulationProduct::CONTROL_STYLE_KDOSE_HD,
       1000,
       {p0, p0, 0, p0, 0, p0, 0}},
      {"kDose system, HD style",
       SimPopulationFertility::FERTILITY_SYSTEM_KDOSE,
       SimPopulationProduct::CONTROL_STYLE_KDOSE_HD,
       3,
       {p0, 0, 0, 0, 0, 0, 0}},
      {"HD system, kDose style",
       SimPopulationFertility::FERTILITY_SYSTEM_KDOSE_HD,
       SimPopulationProduct::CONTROL_STYLE_KDOSE,
       3,
       {p0, 0, 0, 0, 0, 0, 0}},
  };
  for (const LiquidCase& c : cases) {
    SCOPED_TRACE(c.what);
    SimPopulationFixture fixture;
    PlanterConfig config = sim_population_planter(6, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
    config.mutable_fertility()->set_fertility_system(c.system);
    sim_population_product(config, true, c.style, {0, 0, 1, 1, 2, 2}, c.sections);
    fixture.build(config);
    ASSERT_EQ(fixture.population.row_module_count(), 7);
    for (int m = 0; m < 7; ++m) {
      EXPECT_EQ(sim_population_boot(*fixture.population.row_module(m)).liquid, c.liquid[static_cast<std::size_t>(m)])
          << "module " << m;
    }
  }
}

// Sections named by rows the planter does not have map to no module, so no
// section is routed past the last row module.
TEST(SimPopulationTest, SectionsOfRowsBeyondThePlanterMapToNoModule) {
  SimPopulationFixture fixture;
  PlanterConfig config = sim_population_planter(4, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
  config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_KDOSE_HD);
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3, 4, 5, 6, 7}, 8);
  fixture.build(config);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 5);
  for (int section = 0; section < 8; ++section) {
    EXPECT_EQ(population.row_module_of_section(0, section), section < 4 ? population.row_module(section + 1) : nullptr)
        << "section " << section;
  }
  for (int m = 1; m < 5; ++m) EXPECT_EQ(sim_population_boot(*population.row_module(m)).liquid, kSimPopulationProduct0);
}

// A header's row count is bounded before it sizes anything: at most 54 rows
// (55 modules with the extra one), none for a negative count.
TEST(SimPopulationTest, TheRowCountOfAHeaderIsBoundedTo54) {
  struct RowCountCase {
    uint32_t rows;
    bool lift;
    int modules;
  };
  const RowCountCase cases[] = {
      {200, false, 54},
      {200, true, 55},
      {54, true, 55},
      {static_cast<uint32_t>(-5), false, 0},
      {static_cast<uint32_t>(-5), true, 1},
      {0x8000'0000, false, 0},
      {0, true, 1},
  };
  for (const RowCountCase& c : cases) {
    SCOPED_TRACE(c.rows);
    SimPopulationFixture fixture;
    PlanterConfig config = sim_population_planter(c.rows, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
    if (c.lift) {
      config.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
    }
    fixture.build(config);
    Comm::SimPopulation& population = fixture.population;
    ASSERT_EQ(population.row_module_count(), c.modules);
    if (c.modules > 0) {
      EXPECT_EQ(population.row_module(c.modules - 1)->address(), 32 + c.modules - 1);
    }
    const int rows = c.modules - (c.lift ? 1 : 0);
    for (int row = 0; row < Comm::kSimMaxRows; ++row) {
      EXPECT_EQ(population.row_module_of_row(row) != nullptr, row < rows) << "row " << row;
    }
  }
}

TEST(SimPopulationTest, ARebuildLeavesNothingOfThePreviousPlanter) {
  SimPopulationFixture fixture;
  PlanterConfig large = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
  large.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
  sim_population_product(large, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3}, 4);
  large.mutable_lintrel()->add_expected(true);
  fixture.build(large);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 17);
  ASSERT_NE(population.row_module_of_section(0, 3), nullptr);

  fixture.build(sim_population_planter(4, SimPopulationPlanter::DRIVE_SYSTEM_KSORT));
  EXPECT_EQ(population.row_module_count(), 4);
  EXPECT_FALSE(population.has_extra_row_module());
  EXPECT_FALSE(population.has_lift_module());
  EXPECT_EQ(population.row_module_of_row(0), population.row_module(0));
  EXPECT_EQ(population.row_module_of_row(10), nullptr);
  EXPECT_EQ(population.row_module_of_section(0, 3), nullptr);
  EXPECT_EQ(population.lintrel_count(), 0);

  fixture.build(
      sim_population_planter(24, SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationPlanter::PLANTER_TYPE_DB));
  EXPECT_EQ(population.row_module_count(), 0);
  EXPECT_EQ(population.row_module_of_row(0), nullptr);
  EXPECT_EQ(population.connector_count(), 4);

  fixture.build(sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR));
  EXPECT_EQ(population.connector_count(), 0);
  EXPECT_EQ(population.connector_output_of_row(20).connector, 0);
  EXPECT_EQ(population.connector_output_of_row(20).output, 0);
}

}  // namespace
}  // namespace sim_population_test
