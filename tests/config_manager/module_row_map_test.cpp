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
  ThreadComm::configure_row_map(map, planter);
  map.split_row_kind = split;
  map.kalvorn = kalvorn;
  map.electric_drives = electric;
  return map;
}

TEST(ModuleRowMapTest, UnconfiguredMapMapsNothing) {
  const ModuleRowMap map;
  EXPECT_EQ(ThreadComm::module_for_row(map, 0), std::nullopt);
  EXPECT_EQ(ThreadComm::row_for_module(map, 1), std::nullopt);
}

TEST(ModuleRowMapTest, ConfiguringTakesTheRowCountAndThePlanterKinds) {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(24);
  planter.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  planter.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  ModuleRowMap map;
  ThreadComm::configure_row_map(map, planter);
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
  EXPECT_EQ(ThreadComm::module_for_row(configured(c.rows, c.split, c.kalvorn), c.row), c.module);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleForRowTest,
                         testing::Values(Lookup{"plain_first", 16, 0, false, 0, 1},
                                         Lookup{"plain_last", 16, 0, false, 15, 16},
                                         Lookup{"beyond_rows", 16, 0, false, 16, std::nullopt},
                                         Lookup{"negative", 16, 0, false, -1, std::nullopt},
                                         Lookup{"full_planter", 54, 0, false, 53, 54},
                                         Lookup{"even_served", 16, 1, false, 4, 3},
                                         Lookup{"even_mode_odd_row", 16, 1, false, 5, std::nullopt},
                                         Lookup{"odd_served", 16, 2, false, 5, 3},
                                         Lookup{"odd_mode_even_row", 16, 2, false, 4, std::nullopt},
                                         Lookup{"first_half", 15, 3, false, 7, 8},
                                         Lookup{"second_half", 15, 3, false, 8, std::nullopt}),
                         [](const testing::TestParamInfo<Lookup>& param_info) { return std::string(param_info.param.name); });

class RowForModuleTest : public testing::TestWithParam<Lookup> {};

// Here row is the module asked about and module the expected row.
TEST_P(RowForModuleTest, FindsTheServedRow) {
  const Lookup& c = GetParam();
  EXPECT_EQ(ThreadComm::row_for_module(configured(c.rows, c.split, c.kalvorn), c.row), c.module);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowForModuleTest,
                         testing::Values(Lookup{"head_of_chain", 16, 0, false, 0, std::nullopt},
                                         Lookup{"plain", 16, 0, false, 5, 4},
                                         Lookup{"last_slot", 54, 0, false, 54, 53},
                                         Lookup{"beyond_slots", 54, 0, false, 55, std::nullopt},
                                         Lookup{"split_only_with_kalvorn", 16, 1, false, 3, 2},
                                         Lookup{"kalvorn_even", 16, 1, true, 3, 4},
                                         Lookup{"kalvorn_odd", 16, 2, true, 3, 5},
                                         Lookup{"kalvorn_first_half", 15, 3, true, 8, 7},
                                         Lookup{"kalvorn_second_half", 15, 3, true, 9, std::nullopt},
                                         Lookup{"kalvorn_odd_past_the_rows", 54, 2, true, 27, 53},
                                         Lookup{"kalvorn_odd_beyond", 54, 2, true, 28, std::nullopt}),
                         [](const testing::TestParamInfo<Lookup>& param_info) { return std::string(param_info.param.name); });

}  // namespace
