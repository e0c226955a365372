// The simulated population a recorded planter configuration builds: which
// row modules, connectors and Lintrel modules exist, what each reports and
// where the rows and sections are routed. The modules are observed through
// what they send, as the drivers would see them.
#include "comm/sim/sim_population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/firmware/image_layout.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/bit_unpack.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;
using veltrin::config::PlanterConfig;
using SimPopulationPlanter = veltrin::config::PlanterConfig_Planter;
using SimPopulationSeed = veltrin::config::PlanterConfig_PlanterSensors_Seed;
using SimPopulationDownForce = veltrin::config::PlanterConfig_DownForce;
using SimPopulationFertility = veltrin::config::PlanterConfig_Fertility;
using SimPopulationProduct = veltrin::config::PlanterConfig_Fertility_Product;
using SimPopulationSwath = veltrin::config::PlanterConfig_SwathControl;
using SimPopulationRum = std::array<int32_t, Comm::kSimMaxRows>;

constexpr uint32_t kSimPopulationBootKey = 0xE5;
constexpr uint32_t kSimPopulationDeviceResetKey = 0xBE;
constexpr uint16_t kSimPopulationTkReset = 0x01;
// Drive flag bits of the drive detection answer, liquid bits of the liquid one.
constexpr uint8_t kSimPopulationFirstDrive = 0x10;
constexpr uint8_t kSimPopulationSecondDrive = 0x20;
constexpr uint8_t kSimPopulationInsecticide = 0x80;
constexpr uint8_t kSimPopulationProduct0 = 0x08 | 0x20;
constexpr uint8_t kSimPopulationProduct1 = 0x10 | 0x20;
const Comm::FirmwareVersion kSimPopulationSrmVersion{0xC0DE, 4, 1, 7};

struct SimPopulationFixture {
  SimPopulationFixture() {
    sim_test::write_sim_image(dir.file("tk.hex"), Comm::kTkImageLayout, 6, 2, 9);
    sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 3, 1, 4);
  }
  void build(const PlanterConfig& config, const SimPopulationRum& rum_rows = {}) { population.build(config, rum_rows); }

  TempDir dir;
  Comm::SimImageVersion tk_version = Comm::tk_sim_image_version(dir.path());
  Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version(dir.path());
  Comm::SimPopulation population{tk_version, lnm_version, kSimPopulationSrmVersion};
};

PlanterConfig sim_population_planter(uint32_t rows, SimPopulationPlanter::DriveSystem drive,
                                     SimPopulationPlanter::PlanterType type = SimPopulationPlanter::PLANTER_TYPE_STD) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_planter()->set_type(type);
  return config;
}

void sim_population_seed_mode(PlanterConfig& config, SimPopulationSeed::SeedMode mode) {
  config.mutable_sensors()->mutable_seed()->set_last_seed_mode(mode);
}

SimPopulationProduct& sim_population_product(PlanterConfig& config, bool enabled,
                                             SimPopulationProduct::ControlStyle style,
                                             std::initializer_list<int32_t> row_section = {}, uint32_t sections = 0) {
  SimPopulationProduct& product = *config.mutable_fertility()->add_product();
  product.set_enabled(enabled);
  product.set_control_style(style);
  product.set_section_count(sections);
  for (const int32_t section : row_section) product.add_row_section(section);
  return product;
}

// What a row module reports when it is told to boot.
struct SimPopulationBoot {
  uint8_t kind = 0;
  uint8_t drives = 0;
  uint8_t liquid = 0;
  uint8_t seed_sensor = 0;

  bool operator==(const SimPopulationBoot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SimPopulationBoot& boot) {
  return out << "{kind " << int{boot.kind} << " drives 0x" << std::hex << int{boot.drives} << " liquid 0x"
             << int{boot.liquid} << std::dec << " seed " << int{boot.seed_sensor} << "}";
}

SimPopulationBoot sim_population_boot(Comm::SrmSimPeriph& module) {
  module.receive(display_message(kSimPopulationBootKey, module.address()), true);
  SimPopulationBoot boot;
  while (const auto packet = next_of(module, 0)) {
    const std::vector<uint8_t> data = data_of(*packet);
    switch (Comm::can_key(Comm::incab_id(*packet))) {
      case 0xC0:
        boot.kind = data.at(1);
        break;
      case 0xA0:
        boot.drives = data.at(0);
        break;
      case 0x9B:
        boot.liquid = data.at(0);
        break;
      case 0xA1:
        boot.seed_sensor = static_cast<uint8_t>(data.at(0) >> 4);
        break;
      default:
        break;
    }
  }
  return boot;
}

// The planter row each channel of the connector serves (-1: none), found by
// giving one row at a time a new seed.
std::array<int, Comm::kTkSimChannels> sim_population_channel_rows(Comm::TessikConnSimPeriph& connector) {
  std::array<int, Comm::kTkSimChannels> rows;
  rows.fill(-1);
  for (int row = 0; row < Comm::kSimMaxRows; ++row) {
    veltrin::protobuf::SystemLocationData location;
    for (int r = 0; r <= row; ++r) location.add_row_new_seeds(r == row ? 1 : 0);
    connector.queue_new_seeds(0, location);
    const auto packet = next_of(connector, 0);
    if (!packet) return rows;
    const std::vector<uint8_t> data = data_of(*packet);
    std::array<uint8_t, 16> counts{};
    Comm::unpack_5bit_values(std::span<const uint8_t, 10>(data.data(), 10), counts);
    for (std::size_t channel = 0; channel < counts.size(); ++channel) {
      if (counts[channel] == 1) rows[channel] = row;
    }
  }
  return rows;
}

// The output kinds of the connector's channels, from the configuration it
// sends after a reset.
std::vector<uint8_t> sim_population_channel_kinds(Comm::TessikConnSimPeriph& connector) {
  std::vector<uint8_t> reset(Comm::kIncabHeaderLength, 0);
  Comm::set_incab_id(reset, 0x10000000u | 0xFFu << 16 | kSimPopulationTkReset);
  connector.handle_packet(reset);
  const auto config = next_of(connector, 1'000'000);
  if (!config) return {};
  const std::vector<uint8_t> data = data_of(*config);
  return {data.begin(), data.begin() + Comm::kTkSimChannels};
}

// Rows first to last served by outputs first_output counting up or down.
std::array<int, Comm::kTkSimChannels> sim_population_run(int first_row, int last_row, int first_output,
                                                         int direction = 1) {
  std::array<int, Comm::kTkSimChannels> rows;
  rows.fill(-1);
  for (int row = first_row; row <= last_row; ++row) {
    rows[static_cast<std::size_t>(first_output + direction * (row - first_row))] = row;
  }
  return rows;
}

struct SimPopulationRowModuleCase {
  const char* what;
  PlanterConfig config;
  int count;
  bool extra;
  bool lift;
  SimPopulationBoot first;  // module 0
  SimPopulationBoot rows;   // every other module
};

std::vector<SimPopulationRowModuleCase> sim_population_row_module_cases() {
  using Planter = SimPopulationPlanter;
  std::vector<SimPopulationRowModuleCase> cases;
  {
    PlanterConfig config = sim_population_planter(12, Planter::DRIVE_SYSTEM_KROTOR);
    config.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
    cases.push_back({"electric drives with a Kalvorn lift module",
                     config,
                     13,
                     true,
                     true,
                     {2, 0, 0, 1},
                     {0, kSimPopulationFirstDrive, 0, 1}});
  }
  cases.push_back({"kSort drives",
                   sim_population_planter(16, Planter::DRIVE_SYSTEM_KSORT),
                   16,
                   false,
                   false,
                   {0, kSimPopulationFirstDrive | kSimPopulationSecondDrive, 0, 1},
                   {0, kSimPopulationFirstDrive | kSimPopulationSecondDrive, 0, 1}});
  {
    PlanterConfig config = sim_population_planter(16, Planter::DRIVE_SYSTEM_WPRISM);
    config.mutable_insecticide()->set_enabled(true);
    const uint8_t drives = kSimPopulationFirstDrive | kSimPopulationSecondDrive | kSimPopulationInsecticide;
    cases.push_back({"wPrism drives with insecticide", config, 16, false, false, {0, drives, 0, 1}, {0, drives, 0, 1}});
  }
  {
    PlanterConfig config = sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND);
    sim_population_seed_mode(config, SimPopulationSeed::SEED_MODE_SRM);
    cases.push_back({"seeds sensed by the row modules", config, 16, false, false, {0, 0, 0, 1}, {0, 0, 0, 1}});
  }
  {
    PlanterConfig config = sim_population_planter(8, Planter::DRIVE_SYSTEM_HYDRAULIC);
    config.mutable_down_force()->set_down_force_system(SimPopulationDownForce::DOWN_FORCE_SYSTEM_KALVORN);
    cases.push_back({"Kalvorn down force only", config, 8, false, false, {1, 0, 0, 0}, {1, 0, 0, 0}});
  }
  {
    PlanterConfig config = sim_population_planter(8, Planter::DRIVE_SYSTEM_KROTOR);
    config.mutable_down_force()->set_down_force_system(SimPopulationDownForce::DOWN_FORCE_SYSTEM_KALVORN);
    config.mutable_down_force()->set_lift_force_system(SimPopulationDownForce::LIFT_FORCE_SYSTEM_KALVORN);
    config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_MERIDOX);
    cases.push_back({"Kalvorn down force and lift: the lift module is the extra one",
                     config,
                     9,
                     true,
                     true,
                     {2, 0, 0, 1},
                     {1, kSimPopulationFirstDrive, 0, 1}});
  }
  {
    PlanterConfig config = sim_population_planter(6, Planter::DRIVE_SYSTEM_KROTOR);
    config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_MERIDOX);
    sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE);
    cases.push_back({"Meridox: a pump module without liquid flags",
                     config,
                     7,
                     true,
                     false,
                     {0, 0, 0, 1},
                     {0, kSimPopulationFirstDrive, 0, 1}});
  }
  {
    PlanterConfig config = sim_population_planter(6, Planter::DRIVE_SYSTEM_KROTOR);
    config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_KDOSE);
    sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_KDOSE);
    cases.push_back({"kDose: the pump module carries the product",
                     config,
                     7,
                     true,
                     false,
                     {0, 0, kSimPopulationProduct0, 1},
                     {0, kSimPopulationFirstDrive, 0, 1}});
  }
  {
    PlanterConfig config = sim_population_planter(6, Planter::DRIVE_SYSTEM_KROTOR);
    config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_KDOSE);
    sim_population_product(config, false, SimPopulationProduct::CONTROL_STYLE_KDOSE);
    sim_population_product(config, true, SimPopulationProduct::CONTROL_STYLE_MERIDOX);
    cases.push_back({"kDose products disabled or of another style",
                     config,
                     7,
                     true,
                     false,
                     {0, 0, 0, 1},
                     {0, kSimPopulationFirstDrive, 0, 1}});
  }
  {
    PlanterConfig config = sim_population_planter(16, Planter::DRIVE_SYSTEM_GROUND);
    config.mutable_insecticide()->set_enabled(true);
    config.mutable_fertility()->set_fertility_system(SimPopulationFertility::FERTILITY_SYSTEM_KDOSE);
    cases.push_back({"ground drive, connector seeds, no Kalvorn: none", config, 0, false, false, {}, {}});
  }
  return cases;
}

TEST(SimPopulationTest, RowModulesFollowTheDrivesSeedSensingAndDownForce) {
  for (const SimPopulationRowModuleCase& c : sim_population_row_module_cases()) {
    SCOPED_TRACE(c.what);
    SimPopulationFixture fixture;
    fixture.build(c.config);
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
