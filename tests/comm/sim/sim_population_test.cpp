// The simulated row modules a recorded planter configuration builds: how
// many, what each reports when told to boot, and where the rows and the
// liquid sections are routed, also for row counts a damaged header holds.
#include "comm/sim/sim_population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "comm/datasets/row_unit_data_message.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/tk_messages.h"
#include "comm/sim/cpm_sim_periph.h"
#include "comm/sim/nbm_sim_periph.h"
#include "config_manager/module_row_map.h"
#include "options/options.h"
#include "sim_packets.h"
#include "sim_population_fixture.h"
#include "support/scoped_option.h"

namespace sim_population_test {
namespace {

// The row modules expected: how many, whether module 0 is the pump or the
// lift module, and what module 0 and every other module report.
struct SimPopulationRowModules {
  // Includes the head module, so a planter with row modules has one more than its rows: 12 rows
  // give 13. It is 0 when the planter needs none.
  int count;
  bool pump;
  bool lift;
  // Both reports are compared only for modules that exist, so a case with count 0 can leave them
  // empty.
  SimPopulationBoot first;
  SimPopulationBoot rows;
};

// The text in what names the case in the failure trace.
struct SimPopulationRowModuleCase {
  const char* what;
  PlanterConfig config;
  SimPopulationRowModules expected;
};

// Takes the configuration by value and returns it, so calls can be nested around
// sim_population_planter. A system that is not asked for stays unset.
PlanterConfig sim_population_kalvorn(PlanterConfig config, bool down_force, bool lift) {
  if (down_force) config.mutable_down_force()->set_down_force_system(SimPopulationDownForce::DOWN_FORCE_SYSTEM_KALVORN);
  if (lift) config.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
  return config;
}

// Works on a copy as well, which lets several cases start from the same krotor_6 without changing
// it.
PlanterConfig sim_population_fertility(PlanterConfig config, SimPopulationFertility::FertilitySystem system) {
  config.mutable_fertility()->set_fertility_system(system);
  return config;
}

// Builds the table for the row module test. The cases vary drive system, seed mode, down force and
// fertility, so that each reason for having row modules, and each role of module 0, shows up in
// the expected reports.
std::vector<SimPopulationRowModuleCase> sim_population_row_module_cases() {
  using Planter = SimPopulationPlanter;
  using Fertility = SimPopulationFertility;
  constexpr uint8_t kFirst = kSimPopulationFirstDrive;
  // Krotor rows report the first drive only, while kSort and wPrism rows report both, 0x10 | 0x20
  // = 0x30.
  constexpr uint8_t kBoth = kSimPopulationFirstDrive | kSimPopulationSecondDrive;
  const PlanterConfig krotor_6 = sim_population_planter(6, Planter::DRIVE_SYSTEM_KROTOR);
  PlanterConfig wprism = sim_population_planter(16, Planter::DRIVE_SYSTEM_WPRISM);
  wprism.mutable_insecticide()->set_enabled(true);
  // A ground drive alone calls for no row modules. Here the seed mode is the only reason for the
  // 17 modules, which therefore report a seed sensor but no drives.
  PlanterConfig seed_sensing = sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND);
  sim_population_seed_mode(seed_sensing, SimPopulationSeed::SEED_MODE_SRM);
  PlanterConfig meridox = sim_population_fertility(krotor_6, Fertility::FERTILITY_SYSTEM_MERIDOX);
  // The product has the kDose style, yet no liquid flag is expected, because the Meridox system
  // gives module 0 the pump role only.
  sim_population_product(meridox, true, SimPopulationProduct::CONTROL_STYLE_KDOSE);
  PlanterConfig kdose = sim_population_fertility(krotor_6, Fertility::FERTILITY_SYSTEM_KDOSE);
  sim_population_product(kdose, true, SimPopulationProduct::CONTROL_STYLE_KDOSE);
  PlanterConfig kdose_unused = sim_population_fertility(krotor_6, Fertility::FERTILITY_SYSTEM_KDOSE);
  // Neither product may set a flag: the first has the right style but is disabled, the second is
  // enabled but has another style. The kDose system still makes module 0 the pump module.
  sim_population_product(kdose_unused, false, SimPopulationProduct::CONTROL_STYLE_KDOSE);
  sim_population_product(kdose_unused, true, SimPopulationProduct::CONTROL_STYLE_MERIDOX);
  PlanterConfig none = sim_population_fertility(sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND),
                                                Fertility::FERTILITY_SYSTEM_KDOSE);
  // Insecticide and a kDose system do not bring row modules by themselves, so with a ground drive
  // the count stays 0 and there is no pump module either.
  none.mutable_insecticide()->set_enabled(true);

  // The inner braces read kind, drives, liquid, seed sensor. In the first case, module 0 is {2, 0,
  // 0, 1}, a lift module without drives, and the 12 row modules are {0, 0x10, 0, 1}.
  return {
      {"electric drives with a Kalvorn lift module",
       sim_population_kalvorn(sim_population_planter(12, Planter::DRIVE_SYSTEM_KROTOR), false, true),
       {13, false, true, {2, 0, 0, 1}, {0, kFirst, 0, 1}}},
      {"kSort drives: a plain head module without drives",
       sim_population_planter(16, Planter::DRIVE_SYSTEM_KSORT),
       {17, false, false, {0, 0, 0, 1}, {0, kBoth, 0, 1}}},
      {"wPrism drives with insecticide",
       wprism,
       {17, false, false, {0, kSimPopulationInsecticide, 0, 1}, {0, kBoth | kSimPopulationInsecticide, 0, 1}}},
      {"seeds sensed by the row modules", seed_sensing, {17, false, false, {0, 0, 0, 1}, {0, 0, 0, 1}}},
      {"Kalvorn down force only",
       sim_population_kalvorn(sim_population_planter(8, Planter::DRIVE_SYSTEM_HYDRAULIC), true, false),
       {9, false, false, {1, 0, 0, 0}, {1, 0, 0, 0}}},
      {"Kalvorn down force and lift: the lift module heads the chain and stands for the pump",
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

// For each case this checks the count, the roles of module 0, the lookups just outside the chain,
// and then the boot report of each module.
TEST(SimPopulationTest, RowModulesFollowTheDrivesSeedSensingAndDownForce) {
  for (const auto& [what, config, c] : sim_population_row_module_cases()) {
    SCOPED_TRACE(what);
    SimPopulationFixture fixture;
    fixture.build(config);
    Comm::SimPopulation& population = fixture.population;
    // Stops the test on a wrong count, since the loop below dereferences the module at each index
    // up to c.count.
    ASSERT_EQ(population.row_module_count(), c.count);
    EXPECT_EQ(population.has_pump_module(), c.pump);
    EXPECT_EQ(population.has_lift_module(), c.lift);
    // Valid indexes run from 0 to count - 1. One past the end and -1 must give null, not a
    // neighbouring module.
    EXPECT_EQ(population.row_module(c.count), nullptr);
    EXPECT_EQ(population.row_module(-1), nullptr);
    for (int m = 0; m < c.count; ++m) {
      SCOPED_TRACE(m);
      Comm::SrmSimPeriph& module = *population.row_module(m);
      EXPECT_EQ(&module, &population.row_modules().module(static_cast<std::size_t>(m)));
      // Addresses follow the chain position from 32 up, so the head module is 32 and the module of
      // row 0 is 33.
      EXPECT_EQ(module.address(), 32 + m);
      EXPECT_EQ(module.serial(), static_cast<uint64_t>(m));
      EXPECT_EQ(sim_population_boot(module), m == 0 ? c.first : c.rows);
    }
    for (int row = 0; row < Comm::kSimMaxRows; ++row) {
      // Row r belongs to module r + 1 because module 0 serves no row. With 13 modules, row 11
      // gives module 12 and row 12 gives null.
      Comm::SrmSimPeriph* expected = row + 1 < c.count ? population.row_module(row + 1) : nullptr;
      EXPECT_EQ(population.row_module_of_row(row), expected) << "row " << row;
    }
  }
}

// The option's rows carry Glimora sensors: their row modules detect the
// Glimora kind, and a connector's channel reports a Glimora sensor unless
// a row-unit module is on it; entries that name no row are passed over.
TEST(SimPopulationTest, TheGlimoraRowsOptionGivesItsRowsGlimoraSensors) {
  // Only 1 and 3 count as rows. The entry 5x must not be read as row 5, which the second planter
  // below has and which is expected to report an ordinary sensor.
  const ScopedTextOption rows(opt::d_sim_glimora_rows, "1,3,x,60,-2,5x");
  SimPopulationFixture fixture;
  fixture.build(sim_population_planter(4, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR));
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 5);
  const uint8_t expected[] = {1, 1, 2, 1, 2};  // the head module, then rows 0 to 3
  // Rows 1 and 3 sit on modules 2 and 4, so these two report kind 2.
  for (int m = 0; m < 5; ++m) EXPECT_EQ(sim_population_boot(*population.row_module(m)).seed_sensor, expected[m]) << m;

  SimPopulationRum rum{};
  // Row 3 is also named by the option, so this row shows which of the two wins: its channel must
  // report 3 for the row-unit module, not 6 for a Glimora sensor.
  rum[3] = 1;
  fixture.build(sim_population_planter(6, SimPopulationPlanter::DRIVE_SYSTEM_GROUND), rum);
  ASSERT_GE(fixture.population.connector_count(), 1);
  // With a ground drive, the seed sensors hang on the connector instead of row modules, so the
  // kinds are read from there.
  std::vector<uint8_t> kinds = sim_population_channel_kinds(*fixture.population.connector(0));
  ASSERT_GE(kinds.size(), 6u);
  // Only the first six channels, one for each of the six rows, are compared.
  kinds.resize(6);
  EXPECT_EQ(kinds, (std::vector<uint8_t>{1, 6, 1, 3, 1, 1}));
}

// The Kalvorn messages a booted module sends of itself over one second.
std::set<uint32_t> sim_population_kalvorn_reports(Comm::SrmSimPeriph& module) {
  // Other packets a module sends in that time are left out of the result.
  constexpr std::array<uint32_t, 4> kKalvornKeys = {0xF2A0, 0xF2A1, 0xF2A2, 0xF2A3};
  std::set<uint32_t> keys;
  // Polls 21 times, at 0, 50 ms and so on up to 1 s, and empties the module's queue at each step.
  // The set keeps one entry per key however often a message repeats.
  for (uint64_t now_us = 0; now_us <= 1'000'000; now_us += 50'000) {
    while (const auto packet = next_of(module, now_us)) {
      const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
      if (std::find(kKalvornKeys.begin(), kKalvornKeys.end(), key) != kKalvornKeys.end()) keys.insert(key);
    }
  }
  return keys;
}

// Kalvorn row modules report their load pins and the bar module its supply
// pressure; a test can leave these sensors off, the modules still Kalvorn's.
TEST(SimPopulationTest, KalvornSensorsCanBeLeftOffTheRowModules) {
  using Planter = SimPopulationPlanter;
  const PlanterConfig config =
      sim_population_kalvorn(sim_population_planter(4, Planter::DRIVE_SYSTEM_HYDRAULIC), true, false);
  // The option is set in both passes and before the population is built, so neither pass depends
  // on its default.
  for (const bool without : {false, true}) {
    SCOPED_TRACE(without ? "without sensors" : "with sensors");
    const ScopedOption option(opt::d_sim_without_kalvorn_sensors, without ? 1 : 0);
    SimPopulationFixture fixture;
    fixture.build(config);
    ASSERT_EQ(fixture.population.row_module_count(), 5);
    for (int m = 0; m < 5; ++m) {
      SCOPED_TRACE(m);
      Comm::SrmSimPeriph& module = *fixture.population.row_module(m);
      // The kind is 1 in both passes, as leaving the sensors off must not change it. The boot is
      // needed too, because a module sends none of its own reports before it.
      EXPECT_EQ(sim_population_boot(module).kind, 1);
      // Module 0 stands for the bar and sends only the pressure message, while the row modules
      // send the other three.
      const std::set<uint32_t> expected = without  ? std::set<uint32_t>{}
                                          : m == 0 ? std::set<uint32_t>{0xF2A2}
                                                   : std::set<uint32_t>{0xF2A0, 0xF2A1, 0xF2A3};
      EXPECT_EQ(sim_population_kalvorn_reports(module), expected);
    }
  }
}

// A Kalvorn row module's own load pin reads a healthy 450 lb as the display
// turns it into pounds at the row's calibration, the factory pin sensor's
// for a row without one.
TEST(SimPopulationTest, AKalvornRowsOwnLoadPinReadsItsHealthyLoadAtTheRowsCalibration) {
  using Planter = SimPopulationPlanter;
  struct Case {
    const char* name;
    // What is written to the configuration. When empty, no load row is added, and the gain and
    // offset below are the ones the display is expected to fall back on.
    std::optional<std::pair<float, int32_t>> row;  // gain, zero offset
    float gain;
    int32_t zero_offset;
  };
  // The second case uses values different from the fallback, so a module that ignored the row's
  // calibration would miss the expected load.
  const Case cases[] = {{"no load row", std::nullopt, 0.085f, 32'000},
                        {"a calibrated row", std::pair{0.09f, 33'500}, 0.09f, 33'500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config =
        sim_population_kalvorn(sim_population_planter(2, Planter::DRIVE_SYSTEM_HYDRAULIC), true, false);
    if (c.row) {
      // The first load row added belongs to row 0, the row whose module is polled below.
      auto* row = config.mutable_sensors()->mutable_load()->add_row();
      row->set_gain(c.row->first);
      row->set_zero_offset(c.row->second);
    }
    SimPopulationFixture fixture;
    fixture.build(config);
    Comm::SrmSimPeriph& module = *fixture.population.row_module_of_row(0);
    // The result is not needed. The call starts the module and takes its boot answers out of the
    // queue before the load pin is read.
    sim_population_boot(module);
    std::optional<uint16_t> bits;
    // Polls until the first load pin message arrives or one second has passed. The inner loop
    // still empties the queue at the step where it was found.
    for (uint64_t now_us = 0; now_us <= 1'000'000 && !bits; now_us += 50'000) {
      while (const auto packet = next_of(module, now_us)) {
        const std::vector<uint8_t> data = data_of(*packet);
        // The reading has 12 bits: byte 3 holds the lower eight and the low half of byte 4 the
        // upper four. Bytes 0x34 and 0x12 would give 0x234.
        if (Comm::can_key(Comm::incab_id(*packet)) == 0xF2A1)
          bits = static_cast<uint16_t>(data.at(3) | (data.at(4) & 0xF) << 8);
      }
    }
    ASSERT_TRUE(bits.has_value());
    // Gain and offset pass through the row-unit module conversions first, so the raw reading is
    // turned into pounds the way the display does it, not by a formula of the test's own.
    const RowLoadConfig display{true, row_unit_module_zero_offset(c.zero_offset), row_unit_module_gain(c.gain)};
    // The load travels as a whole number, so it cannot come back as exactly 450 and is compared
    // within 0.4 lb.
    EXPECT_NEAR(calibrated_lbs(display, *bits), 450.0, 0.4);
  }
}

// The display gives row r to the module at bus address 33 + r, module 0
// heading the chain: the simulated chain of every planter with row modules
// answers each row from that address, and module 0 serves no row.
TEST(SimPopulationTest, EveryRowIsServedFromTheAddressTheDisplayGivesItsRow) {
  using Planter = SimPopulationPlanter;
  // The list mixes the roles of module 0, plain, Kalvorn, lift and pump, and includes the largest
  // planter of 54 rows, as none of this may shift the rows along the chain.
  const PlanterConfig planters[] = {
      sim_population_planter(16, Planter::DRIVE_SYSTEM_KROTOR),
      sim_population_planter(54, Planter::DRIVE_SYSTEM_KSORT),
      sim_population_kalvorn(sim_population_planter(8, Planter::DRIVE_SYSTEM_HYDRAULIC), true, false),
      sim_population_kalvorn(sim_population_planter(12, Planter::DRIVE_SYSTEM_KROTOR), false, true),
      sim_population_fertility(sim_population_planter(6, Planter::DRIVE_SYSTEM_KROTOR),
                               SimPopulationFertility::FERTILITY_SYSTEM_KDOSE),
  };
  for (const PlanterConfig& config : planters) {
    SCOPED_TRACE(config.ShortDebugString());
    SimPopulationFixture fixture;
    fixture.build(config);
    ThreadComm::ModuleRowMap map;
    // The map is filled from the same configuration as the population, so the two sides of the
    // comparison are worked out separately.
    ThreadComm::row_module_map_update(map, config);
    const int rows = static_cast<int>(config.planter().num_rows());
    ASSERT_EQ(fixture.population.row_module_count(), rows + 1);
    EXPECT_EQ(ThreadComm::module_to_row(map, 0), std::nullopt);
    for (int row = 0; row < rows; ++row) {
      const Comm::SrmSimPeriph* module = fixture.population.row_module_of_row(row);
      ASSERT_NE(module, nullptr) << "row " << row;
      // Both sides must give 33 + row, so row 0 is at address 33 and row 15 at 48.
      EXPECT_EQ(std::optional<int>(module->address()), ThreadComm::row_to_module_address(map, row)) << "row " << row;
      // Taking off 32 turns the bus address into the chain position the map expects. Address 33 is
      // module 1, which must lead back to row 0.
      EXPECT_EQ(ThreadComm::module_to_row(map, module->address() - 32), row);
    }
  }
}

TEST(SimPopulationTest, RowModulesIdentifyWithTheRowModuleVersion) {
  SimPopulationFixture fixture;
  fixture.build(sim_population_planter(2, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR));
  Comm::SrmSimPeriph& module = *fixture.population.row_module(1);
  // Address 33 is that of module 1, fetched above. The command must carry the address of the
  // module that receives it.
  module.receive(display_message(kSimPopulationDeviceResetKey, 33), true);
  const auto identify = next_of(module, 0);
  ASSERT_TRUE(identify);
  // The version follows the first byte: 0xC0DE low byte first as DE C0, then 4, 1 and 7.
  EXPECT_EQ(data_of(*identify), (std::vector<uint8_t>{38, 0xDE, 0xC0, 4, 1, 7, 0, 0, 0, 0}));
}

TEST(SimPopulationTest, KDoseHdFlagsTheFirstRowOfEachSectionAndMapsTheSections) {
  SimPopulationFixture fixture;
  PlanterConfig config = sim_population_planter(6, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
  config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_KDOSE_HD);
  // Sections 0, 1 and 2 first appear at rows 0, 2 and 4, so modules 1, 3 and 5 carry the flag.
  // Rows 1, 3 and 5 repeat a section and stay without one.
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 0, 1, 1, 2, 2}, 3);
  // This product has the plain kDose style, so it flags module 0 only, but its sections are still
  // mapped: section 4 starts at row 0 and section 3 at row 2. The entries 60 and -1 name no
  // section.
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE, {4, 4, 3, 60, -1}, 5);
  // A third product must change nothing. If it were used, each row would start a section of its
  // own and modules 2, 4 and 6 would be flagged too.
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3, 4, 5}, 6);
  fixture.build(config);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 7);

  // Module 0 carries the flags of both products, 0x28 | 0x30 = 0x38, while the row modules show
  // only product 0.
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
  // Besides the mapped sections, the list asks for sections that no row names, such as 3 of
  // product 0, and for products and sections outside their ranges. Section 53 is the last one
  // allowed and 54 the first beyond it.
  const SectionCase sections[] = {
      {0, 0, 1},   {0, 1, 3},  {0, 2, 5},   {0, 3, -1},  {1, 4, 1},   {1, 3, 3},    {1, 0, -1},
      {1, 53, -1}, {2, 0, -1}, {-1, 0, -1}, {0, -1, -1}, {0, 54, -1}, {0, 100, -1},
  };
  // For product 1, section 3 leads to module 3, since row 2 is the first to name it. The cases
  // marked -1 expect null.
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
    // Indexed by module, with the head module first.
    std::array<uint8_t, 7> liquid;
  };
  const uint8_t p0 = kSimPopulationProduct0;
  // With a count of 2, section 2 is past the end, so module 5 loses its flag. A count of 1000
  // flags the same modules as 3 would. When only the system or only the style is HD, just module 0
  // carries the product.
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
    // The row sections are the same in all cases, so differences in the flags come from the
    // system, the style and the section count alone.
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
  // Each of the eight entries starts a section of its own, but the planter has only four rows.
  // Sections 0 to 3 lead to modules 1 to 4, and sections 4 to 7 belong to rows that do not exist.
  sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3, 4, 5, 6, 7}, 8);
  fixture.build(config);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 5);
  for (int section = 0; section < 8; ++section) {
    EXPECT_EQ(population.row_module_of_section(0, section), section < 4 ? population.row_module(section + 1) : nullptr)
        << "section " << section;
  }
  // Starts at module 1 to check the row modules only. Each of the four rows is the first of its
  // section, so all four carry the product.
  for (int m = 1; m < 5; ++m) EXPECT_EQ(sim_population_boot(*population.row_module(m)).liquid, kSimPopulationProduct0);
}

// A header's row count is bounded before it sizes anything: at most 54 rows
// (55 modules with the head one); a negative count leaves the head alone.
TEST(SimPopulationTest, TheRowCountOfAHeaderIsBoundedTo54) {
  struct RowCountCase {
    // Unsigned like the field in the configuration, so a negative count appears in its wrapped
    // form: -5 is stored as 4294967291.
    uint32_t rows;
    bool lift;
    int modules;
  };
  // Large counts stop at 54 rows plus the head module. The wrapped -5 and 0x80000000 are negative
  // as signed 32-bit numbers, so they count as no rows and must not be cut down to 54. The lift
  // module takes the head position and adds no module.
  const RowCountCase cases[] = {
      {200, false, 55},
      {200, true, 55},
      {54, true, 55},
      {static_cast<uint32_t>(-5), false, 1},
      {static_cast<uint32_t>(-5), true, 1},
      {0x8000'0000, false, 1},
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
      // The last module must have the address its position gives, which is 32 + 54 = 86 for a full
      // chain.
      EXPECT_EQ(population.row_module(c.modules - 1)->address(), 32 + c.modules - 1);
    }
    const int rows = c.modules - 1;
    for (int row = 0; row < Comm::kSimMaxRows; ++row) {
      // Rows below the bounded count have a module and the ones above have none. With the head
      // module alone, no row has one.
      EXPECT_EQ(population.row_module_of_row(row) != nullptr, row < rows) << "row " << row;
    }
  }
}

// The Nimbrel module is there when the planter expects one, as the
// display's module checks do.
TEST(SimPopulationTest, TheNimbrelModuleIsBuiltForAPlanterThatExpectsOne) {
  struct Case {
    const char* what;
    // Set as the planter's expected flag, apart from the force systems.
    bool learned;
    SimPopulationDownForce::DownForceSystem down;
    SimPopulationDownForce::LiftForceSystem lift;
    bool built;
  };
  // Each of the three reasons is tested without the others: the expected flag, VT air bags for
  // down force, and VT air bags for lift. The last case shows that plain air bags and a Kalvorn
  // lift do not count.
  const Case cases[] = {
      {"nothing of Nimbrel", false, SimPopulationDownForce::DOWN_FORCE_SYSTEM_OTHER,
       SimPopulationDownForce::LIFT_FORCE_SYSTEM_NONE, false},
      {"learned as expected", true, SimPopulationDownForce::DOWN_FORCE_SYSTEM_OTHER,
       SimPopulationDownForce::LIFT_FORCE_SYSTEM_NONE, true},
      {"VT air bags down", false, SimPopulationDownForce::DOWN_FORCE_SYSTEM_VT_AIRBAGS,
       SimPopulationDownForce::LIFT_FORCE_SYSTEM_NONE, true},
      {"VT air bags lift", false, SimPopulationDownForce::DOWN_FORCE_SYSTEM_KALVORN,
       SimPopulationDownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS, true},
      {"plain air bags", false, SimPopulationDownForce::DOWN_FORCE_SYSTEM_AIRBAGS,
       SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN, false},
  };
  // One population goes through all the cases, so the last one also checks that a module built by
  // the case before it is taken away again.
  SimPopulationFixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config = sim_population_planter(8, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
    config.mutable_nimbrel()->set_expected(c.learned);
    config.mutable_down_force()->set_down_force_system(c.down);
    config.mutable_down_force()->set_lift_force_system(c.lift);
    fixture.build(config);
    EXPECT_EQ(fixture.population.nimbrel_module() != nullptr, c.built);
  }
}

// A new replay builds a new Nimbrel module, which reads the serial number
// its predecessor was given from the population's file.
TEST(SimPopulationTest, TheNimbrelModuleOfTheNextReplayKeepsTheSerialNumberGiven) {
  SimPopulationFixture fixture;
  // The fifth argument names the file that holds the serial number. It lies in the fixture's
  // temporary folder, so it lasts through both builds and the next test does not see it.
  Comm::SimPopulation population{fixture.tk_version, fixture.lnm_version, fixture.nbm_version, kSimPopulationSrmVersion,
                                 fixture.dir.file("nbm_serial.txt")};
  PlanterConfig config = sim_population_planter(8, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
  config.mutable_nimbrel()->set_expected(true);
  population.build(config, SimPopulationRum{});
  Comm::NbmSimPeriph* module = population.nimbrel_module();
  ASSERT_NE(module, nullptr);
  constexpr uint32_t kNimbrel = 0x11000000u;
  // The module is reset before it is given a serial number, both times through packets like those
  // on the bus.
  module->handle_packet(sim_test::incab_test_packet(kNimbrel | Comm::INCAB_PGN_485_PERIPH_CMD_RESET));
  // The number is sent low byte first: 0x71 + 0x5D * 256 + 0x96 * 65536 = 113 + 23808 + 9830400 =
  // 9854321.
  module->handle_packet(
      sim_test::incab_test_packet(kNimbrel | Comm::INCAB_PGN_485_NBM_SET_SERIAL_NUMBER, {0x71, 0x5D, 0x96}));
  ASSERT_EQ(module->serial_number(), 9'854'321u);

  population.build(config, SimPopulationRum{});
  // The module is fetched again after the build, as the earlier pointer belongs to the first
  // replay's module.
  ASSERT_NE(population.nimbrel_module(), nullptr);
  EXPECT_EQ(population.nimbrel_module()->serial_number(), 9'854'321u);
  // The fixture's population keeps it in memory only.
  fixture.build(config);
  EXPECT_EQ(fixture.population.nimbrel_module()->serial_number(), Comm::kNbmSimSerialNumber);
}

// Whether the row module of the population's first row, booted and
// polled before, sends its own reports at now_us without another boot.
bool first_row_module_reports(Comm::SimPopulation& population, uint64_t now_us) {
  // Takes one packet from the queue if there is one. Calls on the same module need rising times,
  // and a missing module counts as one that does not report.
  Comm::SrmSimPeriph* module = population.row_module_of_row(0);
  return module != nullptr && next_of(*module, now_us).has_value();
}

// Each start of the replay builds the population again: the modules of the
// same planter keep running, as a real planter's do, also when only its
// settings, calibrations or check times changed; a planter of other modules
// gets new ones, silent until the display boots them.
TEST(SimPopulationTest, AReplayStartKeepsTheModulesOfTheSamePlanterRunning) {
  // Gives a new, equal configuration on each call, so a case changes only its own copy and the
  // first build is the same for all of them.
  const auto base = [] {
    PlanterConfig config =
        sim_population_kalvorn(sim_population_planter(8, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR), true, false);
    // Without this there would be no control module to compare across the two builds.
    config.mutable_planter_control()->set_cpm_expected(true);
    return config;
  };
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(PlanterConfig&);
    bool row_modules_kept;
    bool control_module_kept;
  };
  // The two expectations are separate because the parts are kept separately: two more rows replace
  // the row modules but not the control module, and the planter-control system does the reverse.
  const Case cases[] = {
      {"the same planter", [](PlanterConfig&) {}, true, true},
      {"a check stamped", [](PlanterConfig& c) { c.mutable_healthcheck_timestamps()->set_kalvorn(1'800'000'000); },
       true, true},
      {"a load pin calibrated",
       [](PlanterConfig& c) { c.mutable_sensors()->mutable_load()->add_row()->set_gain(0.09f); }, true, true},
      {"two rows more", [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(10); }, false, true},
      {"a Kalvorn lift module",
       [](PlanterConfig& c) {
         c.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
       },
       false, true},
      {"the planter-control system", [](PlanterConfig& c) { c.mutable_planter_control()->set_pcs_expected(true); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimPopulationFixture fixture;
    Comm::SimPopulation& population = fixture.population;
    fixture.build(base());
    ASSERT_NE(population.row_module_of_row(0), nullptr);
    sim_population_boot(*population.row_module_of_row(0));
    // This poll must come before the next one. It sends nothing itself but sets the start from
    // which the reports at 200 ms fall due.
    ASSERT_FALSE(first_row_module_reports(population, 0)) << "the first poll after the boot starts the reports";
    ASSERT_TRUE(first_row_module_reports(population, 200'000));
    // Kept to compare with the module found after the second build. It is not read through again.
    const Comm::CpmSimPeriph* control = population.control_module();
    ASSERT_NE(control, nullptr);

    PlanterConfig changed = base();
    c.change(changed);
    fixture.build(changed);
    // The row module is judged by its behaviour. A new one would be silent because nothing has
    // booted it since the second build, so a report at 400 ms means the old one kept running.
    EXPECT_EQ(first_row_module_reports(population, 400'000), c.row_modules_kept);
    ASSERT_NE(population.control_module(), nullptr);
    EXPECT_EQ(population.control_module() == control, c.control_module_kept);
  }
}

TEST(SimPopulationTest, ARebuildLeavesNothingOfThePreviousPlanter) {
  SimPopulationFixture fixture;
  PlanterConfig large = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
  large.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
  // Gives the first planter sections to forget. No fertility system is set, yet section 3 must
  // already map to a module below.
  sim_population_product(large, true, SimPopulationProduct::CONTROL_STYLE_KDOSE_HD, {0, 1, 2, 3}, 4);
  large.mutable_lintrel()->add_expected(true);
  large.mutable_nimbrel()->set_expected(true);
  fixture.build(large);
  // The reference stays good for the whole test, because each build changes this same population
  // object.
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.row_module_count(), 17);
  // Shows that the section was mapped to begin with, so that finding null after the next build
  // means something.
  ASSERT_NE(population.row_module_of_section(0, 3), nullptr);

  fixture.build(sim_population_planter(4, SimPopulationPlanter::DRIVE_SYSTEM_KSORT));
  EXPECT_EQ(population.row_module_count(), 5);
  EXPECT_FALSE(population.has_lift_module());
  EXPECT_EQ(population.row_module_of_row(0), population.row_module(1));
  // Row 10 had a module in the 16-row planter, so a row table that was not cleared would show
  // here.
  EXPECT_EQ(population.row_module_of_row(10), nullptr);
  EXPECT_EQ(population.row_module_of_section(0, 3), nullptr);
  EXPECT_EQ(population.lintrel_count(), 0);
  EXPECT_EQ(population.nimbrel_module(), nullptr);

  // The third planter has no row modules and works through four connectors, so the build must
  // switch from one kind of module to the other.
  fixture.build(
      sim_population_planter(24, SimPopulationPlanter::DRIVE_SYSTEM_GROUND, SimPopulationPlanter::PLANTER_TYPE_DB));
  EXPECT_EQ(population.row_module_count(), 0);
  EXPECT_EQ(population.row_module_of_row(0), nullptr);
  EXPECT_EQ(population.connector_count(), 4);

  fixture.build(sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR));
  EXPECT_EQ(population.connector_count(), 0);
  // Row 20 was one of the 24 rows on the connectors just before. With 16 rows and no connectors,
  // its entry must be back to zero in both fields.
  EXPECT_EQ(population.connector_output_of_row(20).connector, 0);
  EXPECT_EQ(population.connector_output_of_row(20).output, 0);
}

}  // namespace
TEST(SimPopulationTest, TheLintrelModulesHaveTheEnabledSerialDrivesAndReportTheOptionsEvent) {
  using Serial = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
  // Set before the build and held until the test ends, so it is in force when the event message is
  // read.
  ScopedOption event(opt::d_sim_lnm_event, 714);
  SimPopulationFixture fixture;
  PlanterConfig config = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_HYDRAULIC);
  // Each entry added stands for one module, so two calls give the two modules asserted below.
  config.mutable_lintrel()->add_expected(true);
  config.mutable_lintrel()->add_expected(true);
  // Each module has two serial drives, so drives 0 and 1 belong to module 0 and drives 2 and 3 to
  // module 1. Enabling the outer two gives each module a different output.
  for (const auto state : {Serial::VR_SERIAL_STATE_ENABLED, Serial::VR_SERIAL_STATE_DISABLED,
                           Serial::VR_SERIAL_STATE_DISABLED, Serial::VR_SERIAL_STATE_ENABLED}) {
    config.mutable_variable_rate()->add_planting_serial_drive()->set_state(state);
  }
  fixture.build(config);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.lintrel_count(), 2);
  // Serial drives 0 and 3: the first output of module 0, the second of module 1.
  const std::array<uint8_t, 2> serial_status = {0x01, 0x02};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    Comm::LnmSimState& state = population.lintrel_module(k)->state();
    // Each enabled output sets its own bit: drive 0 is bit 0 of module 0, giving 0x01, and drive 3
    // is bit 1 of module 1, giving 0x02.
    EXPECT_EQ(state.control_message(0)[Comm::lnm_control::kStatus], serial_status[static_cast<std::size_t>(k)]);
    EXPECT_EQ(state.event_message()[1], 0x40) << "event 714";
  }
}

}  // namespace sim_population_test
