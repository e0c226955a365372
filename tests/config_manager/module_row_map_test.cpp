// The module row map: plain and split-row lookups both ways, and the
// failures of an unconfigured map and of rows or modules outside it.
#include "config_manager/module_row_map.h"

#include <gtest/gtest.h>

#include <optional>

#include "PlanterConfig.pb.h"

namespace {

using ThreadComm::ModuleRowMap;

ModuleRowMap configured(int rows, int split = 0, bool kalvorn = false, bool electric = false) {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  ModuleRowMap map;
  ThreadComm::row_module_map_update(map, planter);
  map.split_row_kind = split;
  map.kalvorn = kalvorn;
  map.electric_drives = electric;
  return map;
}

TEST(ModuleRowMapTest, UnconfiguredMapMapsNothing) {
  const ModuleRowMap map;
  EXPECT_EQ(ThreadComm::row_to_module(map, 0), std::nullopt);
  EXPECT_EQ(ThreadComm::module_to_row(map, 1), std::nullopt);
}

TEST(ModuleRowMapTest, ConfiguringTakesTheRowCountAndThePlanterKinds) {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(24);
  planter.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  planter.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  ModuleRowMap map;
  ThreadComm::row_module_map_update(map, planter);
  EXPECT_TRUE(map.valid());
  EXPECT_TRUE(map.first_module);
  EXPECT_TRUE(map.kalvorn);
  EXPECT_TRUE(map.electric_drives);
  EXPECT_EQ(map.row_count, 24);
}

struct Lookup {
  const char* name;
  int rows;
  int split;
  bool kalvorn;
  int row;
  std::optional<int> module;
};

class ModuleForRowTest : public testing::TestWithParam<Lookup> {};

TEST_P(ModuleForRowTest, FindsTheServingModule) {
  const Lookup& c = GetParam();
  EXPECT_EQ(ThreadComm::row_to_module(configured(c.rows, c.split, c.kalvorn), c.row), c.module);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleForRowTest,
    testing::Values(Lookup{"plain_first", 16, 0, false, 0, 1}, Lookup{"plain_last", 16, 0, false, 15, 16},
                    Lookup{"beyond_rows", 16, 0, false, 16, std::nullopt},
                    Lookup{"negative", 16, 0, false, -1, std::nullopt}, Lookup{"full_planter", 54, 0, false, 53, 54},
                    Lookup{"even_served", 16, 1, false, 4, 3},
                    Lookup{"even_mode_odd_row", 16, 1, false, 5, std::nullopt},
                    Lookup{"odd_served", 16, 2, false, 5, 3},
                    Lookup{"odd_mode_even_row", 16, 2, false, 4, std::nullopt},
                    Lookup{"first_half", 15, 3, false, 7, 8}, Lookup{"second_half", 15, 3, false, 8, std::nullopt}),
    [](const testing::TestParamInfo<Lookup>& param_info) { return std::string(param_info.param.name); });

class RowForModuleTest : public testing::TestWithParam<Lookup> {};

// Here row is the module asked about and module the expected row.
TEST_P(RowForModuleTest, FindsTheServedRow) {
  const Lookup& c = GetParam();
  EXPECT_EQ(ThreadComm::module_to_row(configured(c.rows, c.split, c.kalvorn), c.row), c.module);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowForModuleTest,
    testing::Values(Lookup{"head_of_chain", 16, 0, false, 0, std::nullopt}, Lookup{"plain", 16, 0, false, 5, 4},
                    Lookup{"last_slot", 54, 0, false, 54, 53}, Lookup{"beyond_slots", 54, 0, false, 55, std::nullopt},
                    Lookup{"split_only_with_kalvorn", 16, 1, false, 3, 2}, Lookup{"kalvorn_even", 16, 1, true, 3, 4},
                    Lookup{"kalvorn_odd", 16, 2, true, 3, 5}, Lookup{"kalvorn_first_half", 15, 3, true, 8, 7},
                    Lookup{"kalvorn_second_half", 15, 3, true, 9, std::nullopt},
                    Lookup{"kalvorn_odd_past_the_rows", 54, 2, true, 27, 53},
                    Lookup{"kalvorn_odd_beyond", 54, 2, true, 28, std::nullopt}),
    [](const testing::TestParamInfo<Lookup>& param_info) { return std::string(param_info.param.name); });

// A planter of the numbering cases: its rows, drive system and Kalvorn rows.
struct ModuleRowMapPlanter {
  int rows;
  bool kalvorn;
  veltrin::config::PlanterConfig_Planter_DriveSystem drive;
  veltrin::config::PlanterConfig_ActiveRows enabled_rows;
};

ModuleRowMap module_row_map_for(const ModuleRowMapPlanter& p) {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(static_cast<uint32_t>(p.rows));
  planter.mutable_planter()->set_drive_system(p.drive);
  if (p.kalvorn) {
    planter.mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  }
  planter.mutable_kalvorn()->set_enabled_rows(p.enabled_rows);
  ModuleRowMap map;
  ThreadComm::row_module_map_update(map, planter);
  return map;
}

constexpr auto kModuleRowMapGround = veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND;
constexpr auto kModuleRowMapKRotor = veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR;
constexpr auto kModuleRowMapOdd = veltrin::config::PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD;
constexpr auto kModuleRowMapEven = veltrin::config::PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_EVEN;
constexpr auto kModuleRowMapLeft = veltrin::config::PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT;
constexpr auto kModuleRowMapRight =
    veltrin::config::PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_RIGHT;
constexpr auto kModuleRowMapAll = veltrin::config::PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL;

TEST(ModuleRowMapTest, ThePlanterSelectsTheSplitOnlyWithKalvornAndNoElectricDrives) {
  struct Case {
    const char* name;
    ModuleRowMapPlanter planter;
    int split_row_kind;
  };
  const Case cases[] = {
      {"kalvorn odd rows", {24, true, kModuleRowMapGround, kModuleRowMapOdd}, 1},
      {"kalvorn even rows", {24, true, kModuleRowMapGround, kModuleRowMapEven}, 2},
      {"kalvorn left half", {16, true, kModuleRowMapGround, kModuleRowMapLeft}, 3},
      {"kalvorn right half stays plain", {16, true, kModuleRowMapGround, kModuleRowMapRight}, 0},
      {"kalvorn all rows", {16, true, kModuleRowMapGround, kModuleRowMapAll}, 0},
      {"electric drives keep the plain map", {24, true, kModuleRowMapKRotor, kModuleRowMapOdd}, 0},
      {"no kalvorn", {24, false, kModuleRowMapGround, kModuleRowMapOdd}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(module_row_map_for(c.planter).split_row_kind, c.split_row_kind);
  }
}

TEST(ModuleRowMapTest, RowsModulesAndAddressesOfConfiguredPlanters) {
  struct Case {
    const char* name;
    ModuleRowMapPlanter planter;
    int row;
    std::optional<int> module;
    std::optional<int> address;
  };
  const ModuleRowMapPlanter odd24{24, true, kModuleRowMapGround, kModuleRowMapOdd};
  const ModuleRowMapPlanter left16{16, true, kModuleRowMapGround, kModuleRowMapLeft};
  const Case cases[] = {
      {"odd rows: row 0", odd24, 0, 1, 33},
      {"odd rows: row 2", odd24, 2, 2, 34},
      {"odd rows: row 4", odd24, 4, 3, 35},
      {"odd rows: row 1 has no module", odd24, 1, std::nullopt, std::nullopt},
      {"kRotor drives: plain", {24, true, kModuleRowMapKRotor, kModuleRowMapOdd}, 1, 2, 34},
      {"left half: row 0", left16, 0, 1, 33},
      {"left half: row 7", left16, 7, 8, 40},
      {"left half: row 8 has no module", left16, 8, std::nullopt, std::nullopt},
      {"plain: row 5 is address 38", {24, false, kModuleRowMapGround, kModuleRowMapAll}, 5, 6, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModuleRowMap map = module_row_map_for(c.planter);
    EXPECT_EQ(ThreadComm::row_to_module(map, c.row), c.module);
    EXPECT_EQ(ThreadComm::row_to_module_address(map, c.row), c.address);
    if (c.module) {
      EXPECT_EQ(ThreadComm::module_to_row(map, *c.module), c.row);
    }
  }
}

TEST(ModuleRowMapTest, ModulesBackToRowsFromTheGivenValues) {
  struct Case {
    const char* name;
    int module;
    bool kalvorn;
    bool electric;
    int enabled_rows;
    int rows;
    std::optional<int> row;
  };
  const Case cases[] = {
      {"odd rows: module 3", 3, true, false, 1, 24, 4},
      {"module 0", 0, false, false, 0, 24, std::nullopt},
      {"module 55", 55, false, false, 0, 54, std::nullopt},
      {"plain: module 54", 54, false, false, 0, 54, 53},
      {"even rows: module 54 would be row 107", 54, true, false, 2, 54, std::nullopt},
      {"even rows: module 2", 2, true, false, 2, 24, 3},
      {"left half: module 9 of 16 rows", 9, true, false, 3, 16, std::nullopt},
      {"left half: module 8 of 16 rows", 8, true, false, 3, 16, 7},
      {"electric drives: plain", 3, true, true, 1, 24, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ThreadComm::row_to_drive_index(c.module, c.kalvorn, c.electric, c.enabled_rows, c.rows), c.row);
  }
}

TEST(ModuleRowMapTest, ModuleAddressesUpToModule54) {
  EXPECT_EQ(ThreadComm::module_address(1), 33);
  EXPECT_EQ(ThreadComm::module_address(54), 86);
  EXPECT_EQ(ThreadComm::module_address(55), std::nullopt);
  EXPECT_EQ(ThreadComm::module_address(-1), std::nullopt);
}

}  // namespace
