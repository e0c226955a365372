// The rows each exit of the frame serves and the rows' lateral offsets.
#include "config/planter_exit_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;

std::vector<uint32_t> exits_of(const PlanterConfig& config) {
  return {config.planter().row_exit_location().begin(), config.planter().row_exit_location().end()};
}

std::vector<uint32_t> exits(std::initializer_list<std::pair<int, uint32_t>> runs) {
  std::vector<uint32_t> list;
  for (const auto& [count, exit] : runs) list.insert(list.end(), static_cast<std::size_t>(count), exit);
  list.resize(54, 0);
  return list;
}

TEST(PlanterExitRowsTest, PatternsShareTheRowsOfTwelveRowsBetweenTheExits) {
  struct Case {
    const char* name;
    PlanterConfig_ActiveRows exit1;
    PlanterConfig_ActiveRows exit2;
    std::vector<uint32_t> before;
    std::vector<uint32_t> after;
    PlanterConfig_ActiveRows exit1_after;
    PlanterConfig_ActiveRows exit2_after;
  };
  const auto A = PlanterConfig::ACTIVE_ROWS_ALL;
  const auto O = PlanterConfig::ACTIVE_ROWS_ODD;
  const auto L = PlanterConfig::ACTIVE_ROWS_LEFT;
  const auto R = PlanterConfig::ACTIVE_ROWS_RIGHT;
  const auto C = PlanterConfig::ACTIVE_ROWS_CUSTOM;
  std::vector<uint32_t> alternate(54, 0);
  for (int k = 0; k < 12; ++k) alternate[static_cast<std::size_t>(k)] = k % 2 == 0 ? 2 : 1;
  const std::vector<Case> cases = {
      {"left and right halves", L, R, {}, exits({{6, 1}, {6, 2}}), L, R},
      {"exit 2 takes the odd rows from exit 1", A, O, std::vector<uint32_t>(54, 0), alternate, C, O},
      {"exit 2 takes exit 1's odd rows too", O, A, std::vector<uint32_t>(54, 0), exits({{12, 2}}), C, A},
      {"exit 1 takes the held rows back", A, L, exits({{6, 2}}), exits({{12, 1}}), A, C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(12);
    config.mutable_planter()->set_exit1_rows(c.exit1);
    config.mutable_planter()->set_exit2_rows(c.exit2);
    for (uint32_t exit : c.before) config.mutable_planter()->add_row_exit_location(exit);
    assign_exit_rows(config);
    EXPECT_EQ(exits_of(config), c.after);
    EXPECT_EQ(config.planter().exit1_rows(), c.exit1_after);
    EXPECT_EQ(config.planter().exit2_rows(), c.exit2_after);
  }
}

TEST(PlanterExitRowsTest, AnUnsetPlanterGetsNoExitList) {
  PlanterConfig config;
  assign_exit_rows(config);
  EXPECT_EQ(config.planter().row_exit_location_size(), 0);
}

TEST(PlanterExitRowsTest, ASingleFrameSpreadsItsRowsAboutTheCentreLine) {
  PlanterConfig config;
  Planter& planter = *config.mutable_planter();
  planter.set_num_rows(16);
  planter.set_row_spacing(30);
  planter.mutable_exit1_offset()->set_y(3.0f);
  for (int i = 0; i < 60; ++i) planter.add_row_y_offset(9.0f);
  compute_row_offsets(config);
  ASSERT_EQ(planter.row_y_offset_size(), 60);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(planter.row_y_offset(i), -18.75f + 2.5f * static_cast<float>(i)) << i;
  for (int i = 16; i < 60; ++i) EXPECT_EQ(planter.row_y_offset(i), 0.0f) << i;
  EXPECT_EQ(planter.exit1_offset().y(), 0.0f);
  EXPECT_EQ(planter.exit2_offset().y(), 0.0f);
}

TEST(PlanterExitRowsTest, ADualFrontFrameSpreadsEachExitsRowsAboutTheExit) {
  PlanterConfig config;
  Planter& planter = *config.mutable_planter();
  planter.set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
  planter.set_num_rows(16);
  planter.set_row_spacing(30);
  planter.mutable_exit1_offset()->set_y(-10.0f);
  planter.mutable_exit2_offset()->set_y(10.0f);
  for (uint32_t exit : exits({{8, 1}, {8, 2}})) planter.add_row_exit_location(exit);
  compute_row_offsets(config);
  ASSERT_EQ(planter.row_y_offset_size(), 54);
  for (int k = 0; k < 8; ++k) {
    EXPECT_FLOAT_EQ(planter.row_y_offset(k), -27.5f + 5.0f * static_cast<float>(k)) << k;
    EXPECT_FLOAT_EQ(planter.row_y_offset(k + 8), -7.5f + 5.0f * static_cast<float>(k)) << k + 8;
  }
  EXPECT_EQ(planter.exit1_offset().y(), -10.0f);
}

TEST(PlanterExitRowsTest, AHandMadeTableAndAnUnsetPlanterAreLeftAlone) {
  PlanterConfig custom;
  custom.mutable_planter()->set_num_rows(16);
  custom.mutable_planter()->set_row_y_offset_custom_table(true);
  custom.mutable_planter()->add_row_y_offset(1.5f);
  compute_row_offsets(custom);
  ASSERT_EQ(custom.planter().row_y_offset_size(), 1);
  EXPECT_EQ(custom.planter().row_y_offset(0), 1.5f);

  PlanterConfig unset;
  compute_row_offsets(unset);
  EXPECT_EQ(unset.planter().row_y_offset_size(), 0);
}

}  // namespace
}  // namespace veltrin::config
